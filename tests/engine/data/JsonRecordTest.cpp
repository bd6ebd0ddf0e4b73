/*
 * Writes records to JSON text and reads them back, checking exact text, exact values and what
 * happens to damaged or unfitting input. A record lists its fields once in Visit, and that one
 * list serves both ToJson and FromJson. Reading works on top of an existing record: a field whose
 * value is missing or does not fit keeps what it held, and the call still succeeds. Text that is
 * not one whole JSON object makes FromJson return false and leaves the record alone. Most checks
 * therefore compare complete records, so a field changed by mistake shows up too.
 */
#include "engine/data/JsonRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The gap before 7 shows that the number itself is stored, not the position in the list.
enum class Mood { Calm = 0, Busy = 1, Tired = 7 };

struct ItemData {
    std::string SectionName;
    int ItemIndex = 0;
    bool Purchased = false;

    bool operator==(const ItemData&) const = default;
    // The order of these calls is the order of the keys in the text. Visit is not const because a
    // reader assigns through the same references that a writer reads.
    template <class V> void Visit(V& v) {
        v("SectionName", SectionName);
        v("ItemIndex", ItemIndex);
        v("Purchased", Purchased);
    }
};

// One field of every kind, with defaults that differ from zero so a lost default shows.
struct EveryKindData {
    bool Flag = true;
    int32_t Count = 5;
    int64_t Ticks = 42;
    float Money = 1.5f;
    double Precise = 2.25;
    std::string Name = "default";
    Vec2 Point{1, 2};
    Vec3 Position{-0.648f, 0, -10};
    Color Tint{0.5f, 0.25f, 1, 1};
    Mood State = Mood::Busy;
    ItemData Item{"Beds", 3, true};
    // Four entries by default, so a reader that appended to the list instead of replacing it would
    // be caught.
    std::vector<int> Totals{0, 0, 0, 0};
    std::vector<std::string> Names;
    std::vector<ItemData> Items;
    std::vector<float> Samples;

    bool operator==(const EveryKindData&) const = default;
    template <class V> void Visit(V& v) {
        v("Flag", Flag);
        v("Count", Count);
        v("Ticks", Ticks);
        v("Money", Money);
        v("Precise", Precise);
        v("Name", Name);
        v("Point", Point);
        v("Position", Position);
        v("Tint", Tint);
        v("State", State);
        v("Item", Item);
        v("Totals", Totals);
        v("Names", Names);
        v("Items", Items);
        v("Samples", Samples);
    }
};

struct OrderData {
    Vec3 Position{1, 2, 3};
    float Money = 0.1f;
    // Needs more than the 53 bits a double holds exactly. Doubles of this size are 128 apart, so a
    // detour through one would lose the final 1.
    int64_t Ticks = 637000000000000001;
    std::vector<ItemData> Items;
    template <class V> void Visit(V& v) {
        v("Position", Position);
        v("Money", Money);
        v("Ticks", Ticks);
        v("Items", Items);
    }
};

struct NonFiniteData {
    float F = std::numeric_limits<float>::quiet_NaN();
    double D = -std::numeric_limits<double>::infinity();
    // One infinite part beside a finite one, to show that each part is judged by itself.
    Vec2 P{std::numeric_limits<float>::infinity(), 1};
    template <class V> void Visit(V& v) {
        v("F", F);
        v("D", D);
        v("P", P);
    }
};

// Every field differs from its default in EveryKindData, so a field that is not written or not
// read back cannot pass unnoticed.
EveryKindData FilledRecord() {
    EveryKindData r;
    r.Flag = false;
    r.Count = INT32_MIN;
    r.Ticks = 637000000000000000;
    r.Money = 0.1f;
    r.Precise = 0.1;
    // Holds two-byte and four-byte UTF-8 characters, quotes, a tab and a bare control character.
    // The space after \x01 also ends that hex escape.
    r.Name = "Caf\xC3\xA9 \"Joined\"\t\x01 \xF0\x9F\x8E\xAE";
    // 1e-45f becomes the smallest float above zero, which is lost if the reader flushes tiny
    // values; the other part is a negative zero.
    r.Point = {1e-45f, -0.0f};
    r.Position = {3.4028235e38f, -3.4028235e38f, 123456.789f};
    r.Tint = {0.1f, 0.2f, 0.3f, 0.4f};
    r.State = Mood::Tired;
    r.Item = {"Lamps", 2, false};
    r.Totals = {1, 2, 3, 4, 5};
    r.Names = {"Bed", "", "PC"};
    r.Items = {{"A", 1, true}, {"B", 2, false}};
    // These are the smallest normal float, a number floats cannot hold (2^24 + 1, stored as
    // 16777216), and two fractions without an exact binary form.
    r.Samples = {1.17549435e-38f, 16777217.0f, 0.3f, 1.0f / 3.0f};
    return r;
}

TEST(JsonRecordTest, EveryFieldKindRoundTripsExactly) {
    const EveryKindData written = FilledRecord();
    EveryKindData read;
    ASSERT_TRUE(FromJson(ToJson(written), read));
    EXPECT_EQ(read, written);
    // Needed besides the comparison above, since -0.0f == 0.0f is true and a lost sign would go
    // unseen.
    EXPECT_TRUE(std::signbit(read.Point.y));
    EXPECT_EQ(ToJson(read), ToJson(written));
}

TEST(JsonRecordTest, WritesCompactTextInDeclarationOrder) {
    ItemData item{"Beds", 7, true};
    EXPECT_EQ(ToJson(item), R"({"SectionName":"Beds","ItemIndex":7,"Purchased":true})");

    const OrderData wrapper;
    // Floats carry a decimal point even when whole (1.0), integers do not. Money is written as the
    // short 0.1 that reads back to the same float, not as the longer digits of its double value,
    // 0.10000000149.
    EXPECT_EQ(ToJson(wrapper),
              R"({"Position":{"x":1.0,"y":2.0,"z":3.0},"Money":0.1,"Ticks":637000000000000001,"Items":[]})");
}

TEST(JsonRecordTest, TextIsEscapedAndInvalidUtf8IsReplaced) {
    ItemData item{"a\"b\\c\n\x1F\xC3\xA9", 0, false};
    EXPECT_EQ(ToJson(item),
              "{\"SectionName\":\"a\\\"b\\\\c\\n\\u001f\xC3\xA9\",\"ItemIndex\":0,\"Purchased\":false}");
    // \xC3 announces a two-byte character, but a space follows. The lone byte becomes U+FFFD, the
    // bytes EF BF BD, and the space is kept.
    item.SectionName = "bad \xC3 byte";
    const std::string text = ToJson(item);
    EXPECT_NE(text.find("bad \xEF\xBF\xBD byte"), std::string::npos);
    ItemData read;
    EXPECT_TRUE(FromJson(text, read));
}

TEST(JsonRecordTest, NonFiniteNumbersAreWrittenAsZero) {
    const NonFiniteData numbers;
    // JSON has no notation for NaN or infinity. The finite y beside the infinite x keeps its
    // value.
    EXPECT_EQ(ToJson(numbers), R"({"F":0.0,"D":0.0,"P":{"x":0.0,"y":1.0}})");
}

TEST(JsonRecordTest, MissingKeysKeepDefaults) {
    EveryKindData read;
    ASSERT_TRUE(FromJson(R"({"Count":9,"Item":{"ItemIndex":4}})", read));
    EveryKindData expected;
    expected.Count = 9;
    expected.Item.ItemIndex = 4; // the rest of the nested record keeps its defaults
    EXPECT_EQ(read, expected);

    EveryKindData empty;
    ASSERT_TRUE(FromJson("{}", empty));
    EXPECT_EQ(empty, EveryKindData{});
}

TEST(JsonRecordTest, WrongKindsKeepDefaults) {
    // Values are not converted: the text "5" is no number, 1 is no bool and 1.5 is no integer.
    // Vectors are read part by part, so in Position the unfitting x and y keep their defaults
    // while z becomes 2.
    const char* text = R"({"Flag":1,"Count":"5","Ticks":1.5,"Money":"x","Precise":true,"Name":7,)"
                       R"("Point":[1,2],"Position":{"x":"a","y":null,"z":2},"Tint":5,"State":"Busy",)"
                       R"("Item":[],"Totals":{"a":1},"Names":"Bed","Items":3,"Samples":false})";
    EveryKindData read;
    ASSERT_TRUE(FromJson(text, read));
    EveryKindData expected;
    expected.Position.z = 2;
    EXPECT_EQ(read, expected);
}

TEST(JsonRecordTest, NumbersOutOfRangeKeepDefaults) {
    // Each text lies outside its field's range, for example 2147483648, one more than an int32_t
    // holds. The value is dropped whole, neither wrapped nor clamped.
    const struct {
        const char* text;
        EveryKindData expected;
    } cases[] = {
        {R"({"Count":2147483648})", {}},          {R"({"Count":-2147483649})", {}},
        {R"({"Ticks":9223372036854775808})", {}}, {R"({"Money":1e39})", {}},
        {R"({"State":99999999999})", {}},
    };
    for (const auto& c : cases) {
        EveryKindData read;
        ASSERT_TRUE(FromJson(c.text, read)) << c.text;
        EXPECT_EQ(read, c.expected) << c.text;
    }
    EveryKindData edges;
    // The limits themselves are accepted. 3.40282356e38 is a little above the largest float but
    // less than half a step away, so it still rounds down to it instead of overflowing.
    ASSERT_TRUE(
        FromJson(R"({"Count":2147483647,"Ticks":-9223372036854775808,"Money":3.40282356e38})", edges));
    EXPECT_EQ(edges.Count, INT32_MAX);
    EXPECT_EQ(edges.Ticks, INT64_MIN);
    EXPECT_EQ(edges.Money, std::numeric_limits<float>::max()); // rounds to the largest float
}

TEST(JsonRecordTest, ListsOfAnyLengthReadAndNullIsEmpty) {
    EveryKindData read;
    ASSERT_TRUE(
        FromJson(R"({"Totals":[],"Names":null,"Items":[{"ItemIndex":1},5,{}],"Samples":[1,2.5]})", read));
    // A list that is present replaces the default one, even when it has no entries: the four zeros
    // are gone.
    EXPECT_TRUE(read.Totals.empty());
    EXPECT_TRUE(read.Names.empty());
    // The 5 and the {} each keep their place, so the entries after a bad one do not move up.
    ASSERT_EQ(read.Items.size(), 3u);
    EXPECT_EQ(read.Items[0].ItemIndex, 1);
    EXPECT_EQ(read.Items[1], ItemData{}); // an entry of the wrong kind becomes a default entry
    EXPECT_EQ(read.Samples, (std::vector<float>{1.0f, 2.5f}));

    EveryKindData longer;
    ASSERT_TRUE(FromJson(R"({"Totals":[1,2,3,4,5,6,7,8,9]})", longer));
    EXPECT_EQ(longer.Totals.size(), 9u);
}

TEST(JsonRecordTest, TextThatIsNotAnObjectIsRejectedAndRecordUntouched) {
    // A parser that calls itself for each bracket could run out of stack on this; it has to fail
    // in the ordinary way.
    const std::string deep(100000, '[');
    // The list holds const char pointers, so deep has to stay alive through the loop. The text
    // with trailing words starts with a complete object, and its Count must not be taken over
    // before the rest has been seen.
    for (const std::string text : {"", "   \n\t", "garbage", "{\"Count\":", "[]", "null", "5", "\"text\"",
                                   "{\"Count\":1} trailing", "\xEF\xBB", deep.c_str()}) {
        // Starting from the filled record shows a reset to defaults as well as a partial read.
        EveryKindData read = FilledRecord();
        EXPECT_FALSE(FromJson(text, read)) << text.substr(0, 20);
        EXPECT_EQ(read, FilledRecord());
    }
}

TEST(JsonRecordTest, UnknownAndRepeatedKeysAreHarmless) {
    ItemData read;
    ASSERT_TRUE(FromJson(R"({"Extra":{"deep":[1,2]},"ItemIndex":1,"ItemIndex":2})", read));
    // The later of two equal keys wins, and the unknown key is skipped together with everything
    // nested in it.
    EXPECT_EQ(read.ItemIndex, 2);
}

} // namespace
