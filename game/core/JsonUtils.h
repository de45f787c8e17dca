#pragma once
// Records to and from compact JSON. A record lists its members once, in order, for both directions:
//
//   struct DinoOwner {
//       int32_t Id = 0;
//       int32_t UpgradePowerIndex = 0;
//       static auto JsonFields() {
//           return std::make_tuple(JsonUtils::Member("Id", &DinoOwner::Id),
//                                  JsonUtils::Member("UpgradePowerIndex", &DinoOwner::UpgradePowerIndex));
//       }
//   };
//
// Writing: every member in that order under its own name, no whitespace, no type names; an absent
// sub-record (std::shared_ptr), list or string (std::optional) is null. Reading: members are matched by
// exact name; members the text lacks keep their defaults; members the record lacks are skipped; null
// leaves a sub-record, list or string absent (and a plain value at its default). Text that is not JSON,
// or JSON of the wrong shape (a string where a number belongs, a number out of range), throws
// std::runtime_error naming the place.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

template <class R, class M>
struct JsonMember {
    const char* name;
    M R::*member;
};

template <class R>
concept JsonRecord = requires {
    R::JsonFields();
};

namespace json_detail {

using Json = nlohmann::ordered_json;

// Where a lenient reading lists what it left out ("/GameData/Meat: expected a whole number, got string").
using Skipped = std::vector<std::string>;

template <class F>
bool readOrSkip(F&& read, Skipped* skipped) {
    try {
        read();
        return true;
    } catch (const std::runtime_error& e) {
        skipped->push_back(e.what());
        return false;
    }
}

// Deeper than any record nests: a document past it is refused before it is built.
inline constexpr int kMaxDepth = 64;

[[noreturn]] inline void fail(const std::string& place, const std::string& what, const Json& got) {
    throw std::runtime_error((place.empty() ? std::string("document") : place) + ": expected " + what +
                             ", got " + got.type_name());
}

template <class T, class Enable = void>
struct Codec;

template <>
struct Codec<bool> {
    static Json write(bool v) { return v; }
    static void read(const Json& j, bool& v, const std::string& place, Skipped* = nullptr) {
        if (j.is_null()) return;
        if (!j.is_boolean()) fail(place, "true or false", j);
        v = j.get<bool>();
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Json write(T v) { return v; }
    static void read(const Json& j, T& v, const std::string& place, Skipped* = nullptr) {
        if (j.is_null()) return;
        if (!j.is_number_integer()) fail(place, "a whole number", j);
        bool fits;
        if (j.is_number_unsigned()) {
            fits = j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
        } else {
            int64_t s = j.get<int64_t>();
            fits =
                s >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                (s < 0 || static_cast<uint64_t>(s) <= static_cast<uint64_t>(std::numeric_limits<T>::max()));
        }
        if (!fits) throw std::runtime_error(place + ": number " + j.dump() + " out of range");
        v = j.get<T>();
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static Json write(T v) {
        if (!std::isfinite(v)) return nullptr;  // JSON has no infinities
        if constexpr (std::is_same_v<T, float>) {
            // The float's shortest text ("3.2"), not its widened double (3.200000047683716).
            char buf[32];
            auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
            double widened = 0.0;
            std::from_chars(buf, end, widened);  // locale-free, unlike stod
            return widened;
        } else {
            return v;
        }
    }
    static void read(const Json& j, T& v, const std::string& place, Skipped* = nullptr) {
        if (j.is_null()) return;
        if (!j.is_number()) fail(place, "a number", j);
        v = j.get<T>();
    }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static Json write(E v) { return static_cast<U>(v); }
    static void read(const Json& j, E& v, const std::string& place, Skipped* skipped = nullptr) {
        U u = static_cast<U>(v);
        Codec<U>::read(j, u, place, skipped);
        v = static_cast<E>(u);
    }
};

template <>
struct Codec<std::string> {
    static Json write(const std::string& v) { return v; }
    static void read(const Json& j, std::string& v, const std::string& place, Skipped* = nullptr) {
        if (j.is_null()) return;
        if (!j.is_string()) fail(place, "a string", j);
        v = j.get<std::string>();
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static Json write(const std::optional<T>& v) { return v ? Codec<T>::write(*v) : Json(nullptr); }
    static void read(const Json& j, std::optional<T>& v, const std::string& place,
                     Skipped* skipped = nullptr) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        T value{};
        Codec<T>::read(j, value, place, skipped);
        v = std::move(value);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static Json write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(Codec<T>::write(e));
        return a;
    }
    static void read(const Json& j, std::vector<T>& v, const std::string& place, Skipped* skipped = nullptr) {
        if (j.is_null()) return;
        if (!j.is_array()) fail(place, "a list", j);
        std::vector<T> out;
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string at = place + "/" + std::to_string(i);
            T e{};
            if (!skipped) {
                Codec<T>::read(j[i], e, at);
            } else if (!readOrSkip([&] { Codec<T>::read(j[i], e, at, skipped); }, skipped)) {
                continue;  // an element that cannot be read is left out
            }
            out.push_back(std::move(e));
        }
        v = std::move(out);
    }
};

template <JsonRecord R>
struct Codec<R> {
    static Json write(const R& r) {
        Json out = Json::object();
        std::apply(
            [&](const auto&... m) {
                (out.emplace(m.name, Codec<MemberType<decltype(m)>>::write(r.*m.member)), ...);
            },
            R::JsonFields());
        return out;
    }
    static void read(const Json& j, R& r, const std::string& place, Skipped* skipped = nullptr) {
        if (j.is_null()) return;
        if (!j.is_object()) fail(place, "an object", j);
        std::apply(
            [&](const auto&... m) {
                (
                    [&] {
                        auto it = j.find(m.name);
                        if (it == j.end()) return;
                        using M = MemberType<decltype(m)>;
                        const std::string at = place + "/" + m.name;
                        if (!skipped) {
                            Codec<M>::read(*it, r.*m.member, at);
                        } else if (!readOrSkip([&] { Codec<M>::read(*it, r.*m.member, at, skipped); },
                                               skipped)) {
                            r.*m.member = R{}.*m.member;  // a member that cannot be read keeps its default
                        }
                    }(),
                    ...);
            },
            R::JsonFields());
    }

private:
    template <class F>
    struct MemberOf;
    template <class Rec, class M>
    struct MemberOf<JsonMember<Rec, M>> {
        using type = M;
    };
    template <class F>
    using MemberType = typename MemberOf<std::remove_cvref_t<F>>::type;
};

template <class R>
struct Codec<std::shared_ptr<R>> {
    static Json write(const std::shared_ptr<R>& v) { return v ? Codec<R>::write(*v) : Json(nullptr); }
    static void read(const Json& j, std::shared_ptr<R>& v, const std::string& place,
                     Skipped* skipped = nullptr) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        auto made = std::make_shared<R>();
        Codec<R>::read(j, *made, place, skipped);
        v = std::move(made);
    }
};

}  // namespace json_detail

class JsonUtils {
public:
    using Json = nlohmann::ordered_json;

    template <class R, class M>
    static constexpr JsonMember<R, M> Member(const char* name, M R::*member) {
        return {name, member};
    }

    // The record as compact JSON text.
    template <class T>
    static std::string ExportDataString(const T& inputDataObj) {
        return ToJson(inputDataObj).dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    // A new T built from JSON text; throws std::runtime_error for text that is not JSON or has the
    // wrong shape.
    template <class T>
    static T ParserDataFromJsonString(const std::string& json) {
        T out{};
        FromJson(Parse(json), out);
        return out;
    }

    // The same, but a member or list element that cannot be read keeps its default (or is left out)
    // and is listed in skipped; throws only for text that is not a JSON document of the right kind.
    template <class T>
    static T ParserDataFromJsonStringLenient(const std::string& json, std::vector<std::string>& skipped) {
        T out{};
        json_detail::Codec<T>::read(Parse(json), out, "", &skipped);
        return out;
    }

    // JSON text as a tree; throws std::runtime_error for text that is not JSON or nests deeper than
    // any record does (a deep tree would exhaust the stack of whatever walks it). The depth is
    // measured before parsing: the parser's callback form rescans a list at the end of each of its
    // objects, which is quadratic in a long list of records.
    static Json Parse(const std::string& json) {
        if (NestingDepth(json) > json_detail::kMaxDepth)
            throw std::runtime_error("nested deeper than " + std::to_string(json_detail::kMaxDepth) +
                                     " levels");
        Json j;
        try {
            j = Json::parse(json);
        } catch (const Json::exception& e) {
            throw std::runtime_error(std::string("not a JSON document: ") + e.what());
        }
        return j;
    }

    // How deep objects and lists nest in the text (brackets inside strings do not count).
    static int NestingDepth(const std::string& json) {
        int depth = 0, deepest = 0;
        bool inString = false;
        for (size_t i = 0; i < json.size(); ++i) {
            const char c = json[i];
            if (inString) {
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                deepest = std::max(deepest, ++depth);
            } else if (c == '}' || c == ']') {
                --depth;
            }
        }
        return deepest;
    }

    template <class T>
    static Json ToJson(const T& value) {
        return json_detail::Codec<T>::write(value);
    }
    template <class T>
    static void FromJson(const Json& j, T& value) {
        json_detail::Codec<T>::read(j, value, "");
    }
};
