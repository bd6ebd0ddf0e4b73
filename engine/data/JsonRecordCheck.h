#pragma once
// Strict reading of records: for files where a value of the wrong kind means the file is not ours (or is
// damaged) and must be refused whole, so that a fallback copy can be tried. Null still means "not there":
// a null field keeps its default and null entries of lists are dropped.
#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/data/JsonDepth.h"
#include "engine/data/JsonRecord.h"

namespace engine {

namespace detail {

template <class T> bool JsonKindMatches(const nlohmann::json& json);

template <class T, bool = std::is_enum_v<T>> struct IntegerOf { using type = T; };
template <class T> struct IntegerOf<T, true> { using type = std::underlying_type_t<T>; };

class JsonRecordChecker {
public:
    explicit JsonRecordChecker(const nlohmann::json& object_) : object(object_) {}
    template <class F> void operator()(const char* key, F&) {
        if (!ok) return;
        const auto found = object.find(key);
        if (found != object.end() && !found->is_null()) ok = JsonKindMatches<F>(*found);
    }
    bool ok = true;

private:
    const nlohmann::json& object;
};

template <class T> bool JsonKindMatches(const nlohmann::json& json) {
    if constexpr (std::is_same_v<T, bool>) {
        return json.is_boolean();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return json.is_string();
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        using I = typename IntegerOf<T>::type;
        if (json.is_number_unsigned()) return std::in_range<I>(json.get<uint64_t>());
        if (json.is_number_integer()) return std::in_range<I>(json.get<int64_t>());
        return false;
    } else if constexpr (std::is_same_v<T, float>) {
        float probe = 0.0f;
        return json.is_number() && JsonNumberToFloat(json.get<double>(), probe);
    } else if constexpr (std::is_same_v<T, double>) {
        return json.is_number() && std::isfinite(json.get<double>());
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>) {
        if (!json.is_object()) return false;
        for (const auto& [k, v] : json.items()) {
            if (!v.is_null() && !JsonKindMatches<float>(v)) return false;
        }
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return false;
        for (const auto& element : json) {
            if (!element.is_null() && !JsonKindMatches<typename T::value_type>(element)) return false;
        }
        return true;
    } else if constexpr (JsonRecordType<T>) {
        if (!json.is_object()) return false;
        JsonRecordChecker checker(json);
        T probe{};
        probe.Visit(checker);
        return checker.ok;
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON form");
    }
}

// Null entries of lists mean "not there". The walk keeps its own stack: the tree comes from a file.
inline void DropNullListEntries(nlohmann::json& root) {
    std::vector<nlohmann::json*> pending{&root};
    while (!pending.empty()) {
        nlohmann::json& json = *pending.back();
        pending.pop_back();
        if (json.is_array()) {
            json.erase(
                std::remove_if(json.begin(), json.end(), [](const nlohmann::json& e) { return e.is_null(); }),
                json.end());
        }
        if (json.is_array() || json.is_object()) {
            for (auto& child : json)
                if (child.is_array() || child.is_object()) pending.push_back(&child);
        }
    }
}

} // namespace detail

// False, with the record untouched, for text that FromJson refuses and for any value of the wrong kind.
template <JsonRecordType T> bool FromJsonStrict(std::string_view text, T& record) {
    if (!JsonDepthWithin(text, MaxRecordJsonDepth)) return false;
    try {
        nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
        if (!root.is_object() || !detail::JsonKindMatches<T>(root)) return false;
        detail::DropNullListEntries(root);
        T read = record;
        detail::ReadJsonValue(root, read);
        record = std::move(read);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace engine
