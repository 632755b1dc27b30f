/*
 * Checks the JSON helpers: members keep insertion order, floats print briefly, and failed parses
 * return an empty optional.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(JsonTest, WritesMembersInInsertionOrderCompactAndPretty) {
  Json record;
  record["level"] = 0;
  record["coin"] = 5;
  record["vibration"] = false;
  record["items"] = Json::array({Json{{"towerName", "Default"}, {"price", -1}}});
  EXPECT_EQ(ToJson(record),
            R"({"level":0,"coin":5,"vibration":false,"items":[{"towerName":"Default","price":-1}]})");
  EXPECT_EQ(ToJson(Json{{"a", 1}, {"b", Json::array({1})}}, true),
            "{\n    \"a\": 1,\n    \"b\": [\n        1\n    ]\n}");
}

TEST(JsonTest, FloatsPrintAsTheirShortestText) {
  // Simply widened to double, 0.1f would print as 0.10000000149011612.
  Json record{{"half", JsonFloat(0.5f)}, {"tenth", JsonFloat(0.1f)}, {"big", JsonFloat(3.4e38f)}};
  EXPECT_EQ(ToJson(record), R"({"half":0.5,"tenth":0.1,"big":3.4e+38})");
  EXPECT_EQ(record["tenth"].get<float>(), 0.1f);
}

TEST(JsonTest, BadInputNeverThrows) {
  EXPECT_FALSE(ParseJson("{\"a\":").has_value());
  EXPECT_FALSE(ParseJson("{} trailing").has_value());
  EXPECT_FALSE(ParseJson("").has_value());
  const auto parsed = ParseJson(R"({"z":1,"a":2})");
  ASSERT_TRUE(parsed.has_value());
  // Sorted keys would put "a" first.
  EXPECT_EQ(parsed->begin().key(), "z");
  // The byte 0xFF never occurs in UTF-8, so it is written as the replacement character U+FFFD,
  // bytes EF BF BD.
  EXPECT_EQ(ToJson(Json(std::string("bad \xff byte"))), "\"bad \xEF\xBF\xBD byte\"");
}

}  // namespace
}  // namespace engine
