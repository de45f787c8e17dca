#pragma once
// Scene singleton: the one object of class T in the loaded scene, found or made on first ask.
//
//   class GameManager : public Tavrik::SingletonGame<GameManager> { ... };
//   GameManager::Instance().Pause();
//
// Lookup: a cached reference that is still alive wins; otherwise the first active T of the scene is
// taken. When the scene holds more than one active T, that first one is returned and the others are
// left alone. When it holds none, a new object "(singleton) <full class name>" is made with a fresh T.
// The cache is static but weak: once the scene that held the instance is gone (a scene load), the
// next ask finds the new scene's own object. The made object belongs to its scene like any other.
// Since only active objects are found, a singleton's object stays active; hide its visuals instead.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "core/MonoBase.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace Tavrik {

namespace detail {
// "Tavrik::SoundManager" -> "Tavrik.SoundManager"; a class at global scope is just its name.
inline std::string dottedTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
    std::string name;
    for (size_t i = 0; i < full.size(); ++i) {
        if (full.compare(i, 2, "::") == 0) {
            name += '.';
            ++i;
        } else {
            name += full[i];
        }
    }
    return name;
}
}  // namespace detail

template <class T>
class SingletonGame : public MonoBase {
public:
    static T& Instance() {
        if (T* found = Find()) return *found;
        engine::GameObject& holder =
            engine::Engine::current().scene().createObject("(singleton) " + FullName());
        _instance = &holder.addComponent<T>();
        return *_instance;
    }

    // The scene's T if it has one (cached like Instance), without making one: for callers that only
    // look, such as a bot or a watcher asking whether a popup is open.
    static T* Find() {
        if (T* live = _instance.get()) return live;
        _instance = engine::Engine::current().scene().findObjectOfType<T>();
        return _instance.get();
    }

    // The class's full name as the made object carries it ("Tavrik.SoundManager", "GameManager").
    static const std::string& FullName() {
        static const std::string name = detail::dottedTypeName(typeid(T));
        return name;
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace Tavrik
