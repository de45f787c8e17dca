#pragma once
// A monster's event: a list of subscribers called synchronously, in subscription order, by Invoke.
// A subscriber may name the scene object it belongs to; once that object is destroyed it is skipped
// and dropped, so a panel that goes away with its scene never leaves a dangling call behind.
// Subscribers added during an Invoke are called from the next one on; removed ones are not called.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

template <class... Args>
class DinoCallback {
public:
    using Fn = std::function<void(Args...)>;
    using Token = uint64_t;

    // Returns a token for Remove.
    Token Add(Fn fn, const engine::Object* owner = nullptr) {
        Token token = ++_lastToken;
        _subscribers.push_back(
            Subscriber{token, std::move(fn), owner ? owner->id() : engine::ObjectId{}, false});
        return token;
    }
    void Remove(Token token) {
        for (Subscriber& s : _subscribers)
            if (s.token == token) s.removed = true;
        compactWhenIdle();
    }
    void Clear() {
        for (Subscriber& s : _subscribers) s.removed = true;
        compactWhenIdle();
    }

    void Invoke(Args... args) {
        Running running(*this);
        const size_t count = _subscribers.size();  // later additions wait for the next Invoke
        for (size_t i = 0; i < count; ++i) {
            Subscriber& s = _subscribers[i];
            if (s.removed) continue;
            if (s.owner && !engine::Object::alive(s.owner)) {
                s.removed = true;
                continue;
            }
            Fn fn = s.fn;  // a copy: the call may add subscribers and move the list
            if (fn) fn(args...);
        }
    }

    bool HasSubscribers() const { return Count() != 0; }
    size_t Count() const {
        size_t n = 0;
        for (const Subscriber& s : _subscribers) n += s.removed ? 0 : 1;
        return n;
    }

private:
    struct Subscriber {
        Token token;
        Fn fn;
        engine::ObjectId owner;
        bool removed;
    };
    // Keeps removed entries in place while an Invoke walks the list (also through exceptions).
    struct Running {
        explicit Running(DinoCallback& owner) : c(owner) { ++c._invoking; }
        ~Running() {
            --c._invoking;
            c.compactWhenIdle();
        }
        DinoCallback& c;
    };
    void compactWhenIdle() {
        if (_invoking == 0) std::erase_if(_subscribers, [](const Subscriber& s) { return s.removed; });
    }

    std::vector<Subscriber> _subscribers;
    Token _lastToken = 0;
    int _invoking = 0;
};
