/*
 * Checks the JSON form of a save in both directions. The first test writes a fixed list of
 * preferences, reads the text back and writes it again, expecting equal values and identical
 * bytes. The second feeds read() a table of broken documents and expects each to be refused with a
 * one-line fault and no values. Both go through the same static write and read calls, which return
 * false and fill a fault string when they refuse.
 */
#include "engine/prefs/SaveDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::HasSubstr;

// Listed in ascending key order, since the round trip below compares by index. "123" is a string
// on purpose: it must come back as text, not as the int 123. The accented key covers bytes outside
// ASCII.
const std::vector<PreferenceWrite> kSave = {{"firstPlay", 0},
                                            {"money", std::string("0.925-3")},
                                            {"pad.\xc3\xa9t\xc3\xa9", -7},
                                            {"tutorial", std::string("123")}};

TEST(SaveDocument, WritesFormatVersionAndSortedKeysAndReadsThemBackTheSame) {
  std::string document;
  std::string fault;
  ASSERT_TRUE(SaveDocument::write(kSave, document, fault)) << fault;
  // rfind with position 0 can match only at the start, so this tests a prefix without searching
  // the document.
  EXPECT_EQ(document.rfind("{\n  \"format\": \"woolwood-save\",\n  \"version\": 1,\n  \"keys\": {\n", 0), 0u)
      << document;
  EXPECT_THAT(document,
              HasSubstr("\"money\": {\n      \"type\": \"string\",\n      \"value\": \"0.925-3\"\n    }"));

  // No key rule is passed here, so only the format's own checks apply.
  std::vector<PreferenceWrite> values;
  ASSERT_TRUE(SaveDocument::read(document, {}, values, fault)) << fault;
  ASSERT_EQ(values.size(), kSave.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(values[i].key, kSave[i].key);
    EXPECT_EQ(values[i].value, kSave[i].value);
  }
  std::string again;
  ASSERT_TRUE(SaveDocument::write(values, again, fault));
  EXPECT_EQ(again, document);

  // The bytes ff and fe never occur in UTF-8, so write() has to refuse the value instead of
  // producing text that is not valid JSON.
  EXPECT_FALSE(SaveDocument::write({{"money", std::string("\xff\xfe")}}, document, fault));
  EXPECT_THAT(fault, HasSubstr("not UTF-8"));
}

TEST(SaveDocument, RefusesTheWholeDocumentAtItsFirstFault) {
  // Ends just before the value of "keys"; a row that uses it supplies that object and the closing
  // brace of the document.
  const std::string head = R"({"format": "woolwood-save", "version": 1, "keys": )";
  struct Case {
    std::string document;
    const char* fault;
  };
  // Each fault is a fragment that the message must contain. Rows sit just past a limit where there
  // is one: 2147483648 is one more than the largest int. The 300-byte key is well over the 256
  // allowed.
  const Case cases[] = {
      {"{", "malformed JSON"},
      {"[]", "a save document is a JSON object, got array"},
      {R"({"format": "other", "version": 1, "keys": {}})",
       "format: expected \"woolwood-save\", got \"other\""},
      {R"({"version": 1, "keys": {}})", "format: expected \"woolwood-save\", got nothing"},
      {R"({"format": "woolwood-save", "version": 2, "keys": {}})",
       "version: this game reads version 1, got 2"},
      {R"({"format": "woolwood-save", "version": "1", "keys": {}})", "version: expected a whole number"},
      {R"({"format": "woolwood-save", "version": 1})", "keys: expected an object of keys"},
      {R"({"format": "woolwood-save", "version": 1, "keys": {}, "extra": 0})", "unknown field \"extra\""},
      {head + R"({"a": {"type": "int", "value": 1}, "a": {"type": "int", "value": 2}}})",
       "the key \"a\" is given twice"},
      {head + R"({"a": {"type": "int", "value": 1, "value": 1}}})", "the key \"value\" is given twice"},
      {head + R"({"a": {"type": "int", "value": {"deep": [1]}}}})", "nests deeper than a save document"},
      {head + R"({"a": {"type": "float", "value": 1.5}}})",
       "keys.\"a\": \"type\" is \"int\" or \"string\", got \"float\""},
      {head + R"({"a": {"type": "int", "value": 2147483648}}})",
       "keys.\"a\": an int value is a whole number from -2147483648 to 2147483647, got number 2147483648"},
      {head + R"({"a": {"type": "int", "value": "3"}}})", "an int value is a whole number"},
      {head + R"({"a": {"type": "string", "value": 3}}})",
       "keys.\"a\": a string value is text, got number 3"},
      {head + R"({"a": {"value": 3}}})", "expected { \"type\": ..., \"value\": ... }"},
      {head + R"({"": {"type": "int", "value": 3}}})", "a key is never empty"},
      {head + R"({"a\nb": {"type": "int", "value": 3}}})",
       "keys.\"a\\nb\": a key holds no control characters"},
      {head + "{\"" + std::string(300, 'k') + R"(": {"type": "int", "value": 3}}})",
       "a key is at most 256 bytes"},
      {head + R"({"money": {"type": "string", "value": "lots"}}})", "keys.\"money\": the rule says no"},
  };
  // A rule accepts an entry by returning an empty string and refuses it by returning the reason.
  // read() puts the key in front, giving keys."money": the rule says no.
  const SaveDocument::KeyRule rule = [](const PreferenceWrite& entry) {
    return entry.key == "money" && entry.value == PreferenceValue(std::string("lots"))
               ? std::string("the rule says no")
               : std::string();
  };
  for (const Case& c : cases) {
    // Cut to 120 characters so that the row with the 300-byte key does not flood the failure
    // output.
    SCOPED_TRACE(c.document.substr(0, 120));
    // Starts with an entry already in it, so the emptiness check below proves that read() cleared
    // the list and did not merely leave it alone.
    std::vector<PreferenceWrite> values{{"left", 1}};
    std::string fault;
    EXPECT_FALSE(SaveDocument::read(c.document, rule, values, fault));
    EXPECT_THAT(fault, HasSubstr(c.fault));
    // The fault must stay on one line even when the key itself holds a newline, as in the "a\nb"
    // row, where it is shown escaped.
    EXPECT_EQ(fault.find('\n'), std::string::npos) << fault;
    EXPECT_TRUE(values.empty()) << "nothing of a refused document is given";
  }
}

}  // namespace
}  // namespace engine
