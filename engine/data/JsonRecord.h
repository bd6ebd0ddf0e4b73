#pragma once
// Plain records to and from compact JSON. A record lists its fields once, in declaration order:
//
//     struct PlayerData {
//         engine::Vec3 Position;
//         std::vector<std::string> ArrivedFurnitureNames;
//         template <class V> void Visit(V& v) {
//             v("Position", Position);
//             v("ArrivedFurnitureNames", ArrivedFurnitureNames);
//         }
//     };
//
// Both directions walk that list, so key order, 64-bit integers and missing keys are dealt with here once.
//
// Field kinds: bool, integers up to 64 bits, enums (as their integer), float, double, std::string,
// Vec2 / Vec3 ({"x":..,"y":..,"z":..}), Color ({"r","g","b","a"}), nested records, and std::vector of any of
// these.
//
// Writing: keys in visit order, no spaces, UTF-8 without a byte-order mark. Integers are written in full,
// floats in the shortest text that reads back to the same float. JSON has no NaN or infinity: those are
// written as 0. Bytes that are not valid UTF-8 in a text are written as U+FFFD.
//
// Reading fills the record it is given, field by field. A key that is missing, null, or holds the wrong
// kind of value (a text for a number, a fraction or an out-of-range number for an integer) leaves the field
// as it was, except that a null list reads as an empty one. A list of any length reads. Unknown keys are
// ignored; of two equal keys the last counts.
#include "engine/core/Vec.h"
#include "engine/data/JsonDepth.h"
#include "engine/data/JsonNumbers.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

struct VisitProbe {
    template <class F> void operator()(const char*, F&) {}
};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T> void ReadJsonValue(const nlohmann::json& json, T& value);
template <class T> nlohmann::ordered_json WriteJsonValue(const T& value);

class JsonRecordWriter {
public:
    explicit JsonRecordWriter(nlohmann::ordered_json& object_) : object(object_) {}
    template <class F> void operator()(const char* key, const F& field) {
        object[key] = WriteJsonValue(field);
    }

private:
    nlohmann::ordered_json& object;
};

class JsonRecordReader {
public:
    explicit JsonRecordReader(const nlohmann::json& object_) : object(object_) {}
    template <class F> void operator()(const char* key, F& field) {
        const auto found = object.find(key);
        if (found != object.end()) ReadJsonValue(*found, field);
    }

private:
    const nlohmann::json& object;
};

} // namespace detail

template <class T>
concept JsonRecordType = requires(T& record, detail::VisitProbe& probe) {
    record.Visit(probe);
};

namespace detail {

template <class T> nlohmann::ordered_json WriteJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatToJsonNumber(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return DoubleToJsonNumber(value);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return {{"x", FloatToJsonNumber(value.x)}, {"y", FloatToJsonNumber(value.y)}};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return {{"x", FloatToJsonNumber(value.x)},
                {"y", FloatToJsonNumber(value.y)},
                {"z", FloatToJsonNumber(value.z)}};
    } else if constexpr (std::is_same_v<T, Color>) {
        return {{"r", FloatToJsonNumber(value.r)},
                {"g", FloatToJsonNumber(value.g)},
                {"b", FloatToJsonNumber(value.b)},
                {"a", FloatToJsonNumber(value.a)}};
    } else if constexpr (IsVector<T>::value) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& item : value)
            array.push_back(WriteJsonValue(item));
        return array;
    } else if constexpr (JsonRecordType<T>) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        JsonRecordWriter writer(object);
        // Visit is written once for both directions and so is not const; the writer only reads.
        const_cast<T&>(value).Visit(writer);
        return object;
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON form");
    }
}

template <class T> void ReadInteger(const nlohmann::json& json, T& value) {
    if (json.is_number_unsigned()) {
        const auto number = json.get<uint64_t>();
        if (std::in_range<T>(number)) value = static_cast<T>(number);
    } else if (json.is_number_integer()) {
        const auto number = json.get<int64_t>();
        if (std::in_range<T>(number)) value = static_cast<T>(number);
    }
}

inline void ReadFloat(const nlohmann::json& json, float& value) {
    if (json.is_number()) JsonNumberToFloat(json.get<double>(), value);
}

template <class T> void ReadJsonValue(const nlohmann::json& json, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (json.is_boolean()) value = json.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_string()) value = json.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number = static_cast<std::underlying_type_t<T>>(value);
        ReadInteger(json, number);
        value = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(json, value);
    } else if constexpr (std::is_same_v<T, float>) {
        ReadFloat(json, value);
    } else if constexpr (std::is_same_v<T, double>) {
        if (json.is_number()) value = json.get<double>();
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>) {
        if (!json.is_object()) return;
        const auto readPart = [&json](const char* key, float& part) {
            const auto found = json.find(key);
            if (found != json.end()) ReadFloat(*found, part);
        };
        if constexpr (std::is_same_v<T, Color>) {
            readPart("r", value.r);
            readPart("g", value.g);
            readPart("b", value.b);
            readPart("a", value.a);
        } else {
            readPart("x", value.x);
            readPart("y", value.y);
            if constexpr (std::is_same_v<T, Vec3>) readPart("z", value.z);
        }
    } else if constexpr (IsVector<T>::value) {
        if (json.is_null()) {
            value.clear();
        } else if (json.is_array()) {
            T items;
            items.reserve(json.size());
            for (const auto& element : json) {
                typename T::value_type item{};
                ReadJsonValue(element, item);
                items.push_back(std::move(item));
            }
            value = std::move(items);
        }
    } else if constexpr (JsonRecordType<T>) {
        if (!json.is_object()) return;
        JsonRecordReader reader(json);
        value.Visit(reader);
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON form");
    }
}

} // namespace detail

template <JsonRecordType T> std::string ToJson(const T& record) {
    return detail::WriteJsonValue(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The one way to parse a JSON text from outside: false, with root untouched, when the text is empty,
// blank, not JSON, not a JSON object, nested deeper than MaxRecordJsonDepth, or too big for memory.
inline bool ParseJsonObject(std::string_view text, nlohmann::json& root) {
    if (!JsonDepthWithin(text, MaxRecordJsonDepth)) return false;
    try {
        nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        if (!parsed.is_object()) return false;
        root = std::move(parsed);
        return true;
    } catch (...) {
        return false;
    }
}

// False, with the record untouched, when ParseJsonObject refuses the text.
template <JsonRecordType T> bool FromJson(std::string_view text, T& record) {
    nlohmann::json root;
    if (!ParseJsonObject(text, root)) return false;
    try {
        detail::ReadJsonValue(root, record);
        return true;
    } catch (...) {
        // Only running out of memory gets here; the record may then be half read.
        return false;
    }
}

} // namespace engine
