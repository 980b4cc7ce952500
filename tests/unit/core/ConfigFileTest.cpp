/*
 * Pins how ConfigFile turns text into sections of typed values, writes them back through to_text,
 * and reports what it cannot read. Good input goes through parsed, values are looked up by section
 * and key, and the round-trip cases feed to_text into parsed again to compare types, order and
 * bytes. Bad input goes straight to parse or load with a ConfigError, since parsed counts a failed
 * parse as a test failure. The last case covers platform::log::excerpt, which cuts long text with
 * the same "..." that the long-key error case looks for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/ConfigFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"
#include "support/TestProgram.hpp"

using platform::Array;
using platform::Color;
using platform::ConfigError;
using platform::ConfigFile;
using platform::Dictionary;
using platform::Variant;
using platform::Vector2;

namespace {

// Uses EXPECT because a fatal ASSERT needs a function returning void. After a failed parse the
// test is marked as failed and carries on with whatever the file holds, so later checks may fail
// too.
ConfigFile parsed(const std::string& text) {
    ConfigFile cfg;
    ConfigError err;
    EXPECT_TRUE(cfg.parse(text, "t.ini", &err)) << err.to_string();
    return cfg;
}

}  // namespace

TEST(ConfigFile, ReadsEveryTypeAndKeepsIt) {
    ConfigFile cfg = parsed(R"(; comment
# another comment
[values]
s="a \"quoted\" \\ line\nnext \u00e9"
i=-42
r=0.5
e=1e3
neg=-80.0
t=true
f=false
n=null
arr=[1, 2.0, "x", [true], {}]
dict={"b": 1, "a": {"inner": [Vector2(1, 2)]}}
v=Vector2(100.0, -2.5)
c=Color(1, 0.5, 0.25, 1)
cam0/z_left="key with a slash"
)");
    EXPECT_EQ(cfg.get_value("values", "s").as_string(), "a \"quoted\" \\ line\nnext \xc3\xa9");
    EXPECT_TRUE(cfg.get_value("values", "i").is_int());
    EXPECT_EQ(cfg.get_value("values", "i").to_int(), -42);
    EXPECT_TRUE(cfg.get_value("values", "r").is_real());
    // 1e3 is a whole number, but the exponent in its spelling makes it a real; -42, with neither
    // point nor exponent, stays an integer.
    EXPECT_TRUE(cfg.get_value("values", "e").is_real());
    EXPECT_DOUBLE_EQ(cfg.get_value("values", "e").to_real(), 1000.0);
    EXPECT_TRUE(cfg.get_value("values", "neg").is_real());
    EXPECT_EQ(cfg.get_value("values", "t"), Variant(true));
    EXPECT_EQ(cfg.get_value("values", "f"), Variant(false));
    EXPECT_TRUE(cfg.get_value("values", "n").is_null());
    Array arr = cfg.get_value("values", "arr").as_array();
    // Fatal on purpose: the checks below index up to arr[4] and would read past the end of a
    // shorter array.
    ASSERT_EQ(arr.size(), 5u);
    EXPECT_TRUE(arr[0].is_int());
    EXPECT_TRUE(arr[1].is_real());
    EXPECT_TRUE(arr[4].is_dictionary());
    Dictionary dict = cfg.get_value("values", "dict").as_dictionary();
    // "b" stands before "a" in the text, so a dictionary that sorted its keys would fail here.
    EXPECT_EQ(dict.keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(cfg.get_value("values", "v").to_vector2(), Vector2(100.0, -2.5));
    EXPECT_EQ(cfg.get_value("values", "c").to_color(), Color(1, 0.5, 0.25, 1));
    EXPECT_EQ(cfg.get_value("values", "cam0/z_left").as_string(), "key with a slash");
}

TEST(ConfigFile, RoundTripKeepsTypesAndOrder) {
    ConfigFile a;
    a.set_value("zeta", "b", 1);
    // Paired with the integer 1 above: the writer has to keep a fraction on 1.0, or it would read
    // back as an integer and the is_real check below would fail.
    a.set_value("zeta", "a", 1.0);
    a.set_value("alpha", "list", Array{"x", 2, 3.5, false, Variant()});
    a.set_value("alpha", "map", Dictionary{{"z", 1}, {"y", Dictionary{{"k", Vector2(1, 2)}}}});
    a.set_value("alpha", "tint", Color(2, 2, 2, 1));
    a.set_value("alpha", "text", "line\n\"two\"");
    // Holds spaces and an equals sign, so it only survives if the writer marks where the key ends;
    // split at the first "=", it would read back as another key.
    a.set_value("alpha", "odd key = yes", 5);
    a.set_value("alpha", "big", 1e300);
    a.set_value("alpha", "tiny", 0.1);
    // Reals below the smallest normal one are written as such and must read back.
    a.set_value("alpha", "subnormal", 5e-324);
    a.set_value("alpha", "negative_subnormal", -2.4e-322);

    ConfigFile b = parsed(a.to_text());
    EXPECT_EQ(b.get_sections(), (std::vector<std::string>{"zeta", "alpha"}));
    EXPECT_EQ(b.get_section_keys("zeta"), (std::vector<std::string>{"b", "a"}));
    // Sections and keys come from the original, so a value lost on the way shows up as a mismatch.
    // Key order is compared for "zeta" above, and for the rest by the text comparison at the end.
    for (const auto& section : a.get_sections())
        for (const auto& key : a.get_section_keys(section))
            EXPECT_EQ(b.get_value(section, key), a.get_value(section, key)) << section << "/" << key;
    EXPECT_TRUE(b.get_value("zeta", "a").is_real());
    EXPECT_TRUE(b.get_value("zeta", "b").is_int());
    // Writing what was read gives the same text again, so loading and saving an unchanged file
    // does not alter it.
    EXPECT_EQ(b.to_text(), a.to_text());
}

TEST(ConfigFile, RealsAreWrittenAsPlainDecimalsThatReadBackAsReals) {
    // Covers whole numbers, which need ".0" to stay reals, both zeros, and the smallest and
    // largest doubles, which take hundreds of digits without an exponent.
    const double reals[] = {-80.0, 30.0, 120.0, 50.0, 0.1, 1e-7, 1e20, 673.5, -0.0, 0.0, 5e-324, 1.7976931348623157e308};
    for (double d : reals) {
        ConfigFile a;
        a.set_value("volume", "Master", d);
        const std::string text = a.to_text();
        EXPECT_EQ(ConfigFile::value_to_text(Variant(d)).find_first_of("eE"), std::string::npos) << text;
        ConfigFile b = parsed(text);
        const Variant back = b.get_value("volume", "Master");
        ASSERT_TRUE(back.is_real()) << text;
        EXPECT_EQ(back.to_real(), d) << text;
        // -0.0 == 0.0 holds, so the comparison above cannot notice a lost minus sign; signbit can.
        EXPECT_EQ(std::signbit(back.to_real()), std::signbit(d)) << text;
    }
    EXPECT_EQ(ConfigFile::value_to_text(Variant(-80.0)), "-80.0");
    // Components follow the same rule as single reals: 960 is written as 960.0.
    EXPECT_EQ(ConfigFile::value_to_text(Variant(Vector2(960, 0.5))), "Vector2(960.0, 0.5)");
}

// Both spellings have to load, but only the plain one is written: -8e+01 reads as -80 and goes out
// again as -80.0.
TEST(ConfigFile, RealsWithAnExponentFromEarlierSavesStillRead) {
    ConfigFile cfg = parsed("[volume]\nMaster=-8e+01\nMusic=-1.2e+01\n");
    EXPECT_TRUE(cfg.get_value("volume", "Master").is_real());
    EXPECT_EQ(cfg.get_value("volume", "Master").to_real(), -80.0);
    EXPECT_EQ(cfg.get_value("volume", "Music").to_real(), -12.0);
    EXPECT_NE(cfg.to_text().find("Master=-80.0"), std::string::npos) << cfg.to_text();
}

TEST(ConfigFile, QuotedKeysWithOuterTabsAndControlBytesReadBackAsWritten) {
    using namespace std::string_literals;
    // The s suffix builds each string with its full length; from a plain literal, the first text
    // would end at its leading NUL and be empty. Both texts also have keys ahead of any section
    // header.
    const std::string texts[] = {
        "\0\0^e=\"amama\"\n\"}]_C\t\"=0\n"s,  // a key ending in a tab, after one of NUL bytes
        "\"\tx\"=1\n[s]\n\" y \"=2\n"s,
    };
    for (const std::string& text : texts) {
        ConfigFile a = parsed(text);
        ConfigFile b = parsed(a.to_text());
        ASSERT_EQ(b.get_sections(), a.get_sections()) << a.to_text();
        for (const auto& section : a.get_sections()) {
            // Keys are compared as a list, so a changed order fails as well as a changed byte.
            EXPECT_EQ(b.get_section_keys(section), a.get_section_keys(section)) << a.to_text();
            EXPECT_EQ(Variant(b.get_section(section)), Variant(a.get_section(section))) << a.to_text();
        }
    }
}

// A value goes on until its closing bracket, across line breaks and comment lines. The comma after
// "b" adds no third element, and "after" shows that the parser picks up again at the next key.
TEST(ConfigFile, ValuesRunOverSeveralLines) {
    ConfigFile cfg = parsed(R"([obj]
states={
    "idle": {"texture": "cam0/a"},
    ; a comment inside a value
    "gone": {}
}
keys=[
  "a",
  "b",
]
after=1
)");
    EXPECT_EQ(cfg.get_value("obj", "states").as_dictionary().keys(), (std::vector<std::string>{"idle", "gone"}));
    EXPECT_EQ(cfg.get_value("obj", "keys").as_array().size(), 2u);
    EXPECT_EQ(cfg.get_value("obj", "after").to_int(), 1);
}

TEST(ConfigFile, ErrorsNameLineAndColumnAndLeaveTheFileEmpty) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"[a]\nx=\n", 2},
        {"[a]\nx=\"open\n", 2},
        {"[a\nx=1\n", 1},
        {"[a]\nx=[1, 2\ny=3\n", 3},
        {"[a]\nok=1\nx={\"k\" 1}\n", 3},
        {"[a]\nx=1 2\n", 2},
        {"[a]\nx=Vector2(1)\n", 2},
        // Where a number must stand and none does at all.
        {"[a]\nx=Vector2(, 1)\n", 2},
        {"[a]\nx=Color()\n", 2},
        {"[a]\nx=1e999\n", 2},
        {"[a]\nx=maybe\n", 2},
        {"[a]\njust a line\n", 2},
        {"[a]\nx=99999999999999999999\n", 2},
    };
    for (const auto& c : cases) {
        ConfigFile cfg;
        ConfigError err;
        EXPECT_FALSE(cfg.parse(c.text, "bad.ini", &err)) << c.text;
        EXPECT_EQ(err.line, c.line) << c.text << " -> " << err.to_string();
        EXPECT_GT(err.column, 0);
        EXPECT_EQ(err.file, "bad.ini");
        EXPECT_TRUE(cfg.empty());
    }
}

TEST(ConfigFile, MissingFileIsEmptyWithReason) {
    ConfigFile cfg;
    ConfigError err;
    EXPECT_FALSE(cfg.load("/nonexistent/file.ini", &err));
    EXPECT_TRUE(cfg.empty());
    // After a failed load the file can still be queried, and callers get the default they pass in.
    EXPECT_EQ(cfg.get_value("a", "b", 7).to_int(), 7);
    EXPECT_NE(err.to_string().find("/nonexistent/file.ini"), std::string::npos);
}

TEST(ConfigFile, DictionariesAreSharedUntilDuplicated) {
    ConfigFile cfg;
    cfg.set_value("game", "keys", Dictionary{{"a", Array{"x"}}});
    Variant got = cfg.get_value("game", "keys");
    // got refers to the same dictionary as the config, so this write shows up in the next
    // get_value without a set_value. Code that wants a private copy has to call duplicate first,
    // as below.
    got.as_dictionary().set("a", Array{"y"});
    EXPECT_EQ(cfg.get_value("game", "keys").as_dictionary().get("a"), Variant(Array{"y"}));
    Variant copy = got.duplicate();
    copy.as_dictionary().set("a", Array{"z"});
    EXPECT_EQ(cfg.get_value("game", "keys").as_dictionary().get("a"), Variant(Array{"y"}));
}

// Past a few entries sections and dictionaries are found through an index; it must follow
// every change, and the order of the file must survive it.
TEST(ConfigFile, LongSectionsAndDictionariesKeepOrderThroughChanges) {
    std::vector<std::string> names;
    // Twenty names also tell file order from sorted order: sorted as text, k10 would come before
    // k2.
    for (int i = 0; i < 20; ++i) names.push_back("k" + std::to_string(i));
    ConfigFile cfg;
    Dictionary dict;
    for (const auto& n : names) {
        cfg.set_value(n, "x", 1);
        dict.set(n, 1);
    }
    cfg.set_value("k3", "x", 2);  // an existing section keeps its place
    dict.set("k3", 2);
    cfg.erase_section("k5");
    dict.erase("k5");
    cfg.set_value("k5", "x", 3);  // back, now last
    dict.set("k5", 3);
    EXPECT_TRUE(dict.erase("k0"));
    EXPECT_FALSE(dict.erase("k0"));

    // Expected order after the changes: k5 leaves index 5 and returns at the end. The config still
    // has its section k0, while the dictionary lost it, so the first name is dropped before the
    // second comparison.
    std::vector<std::string> order = names;
    order.erase(order.begin() + 5);
    order.push_back("k5");
    EXPECT_EQ(cfg.get_sections(), order);
    order.erase(order.begin());
    EXPECT_EQ(dict.keys(), order);
    for (const auto& n : order) EXPECT_EQ(dict.get(n), Variant(n == "k3" ? 2 : n == "k5" ? 3 : 1)) << n;
    EXPECT_EQ(cfg.get_value("k5", "x"), Variant(3));
    EXPECT_EQ(cfg.get_value("k3", "x"), Variant(2));
    EXPECT_FALSE(dict.has("k0"));

    const ConfigFile back = parsed(cfg.to_text());
    EXPECT_EQ(back.get_sections(), cfg.get_sections());
    // Clearing has to empty the lookup along with the entries; a leftover position for k3 would
    // make has answer true or send the next set to an entry that is gone.
    dict.clear();
    EXPECT_FALSE(dict.has("k3"));
    dict.set("k3", 4);
    EXPECT_EQ(dict.keys(), std::vector<std::string>{"k3"});
}

TEST(ConfigFile, FileAboveTheCapIsRefusedWithOneReason) {
    test::TempDir dir;
    const std::string path = dir.file("huge.object");
    // The temporary stream creates an empty file and closes it at the end of the statement, so
    // resize_file has something to grow. One byte over the cap is enough, and no data needs to be
    // written.
    std::ofstream{path};
    std::filesystem::resize_file(path, platform::fs::MAX_TEXT_FILE_BYTES + 1);
    ConfigFile cfg;
    ConfigError err;
    EXPECT_FALSE(cfg.load(path, &err));
    // Position 0:0 marks a refusal of the file as a whole, with no place in its text to point to.
    EXPECT_EQ(err.to_string(), path + ":0:0: file is larger than the 16 MiB a file may have");
}

// A parse error quotes at most a few hundred characters of the key or word it names.
TEST(ConfigFile, ErrorsQuoteAShortExcerpt) {
    // 1 << 20 is 1048576 characters, so a message that quoted the key in full would be far over
    // the limit below.
    const std::string megabyte(1 << 20, 'k');
    // A key without "=", a key before a bad value, an unknown word.
    for (const std::string& text :
         {"[a]\n" + megabyte + "\n", "[a]\n" + megabyte + "=1 2\n", "[a]\nx=" + megabyte + "\n"}) {
        ConfigFile cfg;
        ConfigError err;
        EXPECT_FALSE(cfg.parse(text, "big.object", &err));
        // The limit covers the whole message, file name and position included. The test's own
        // output is cut too, so that a failure does not print a megabyte.
        EXPECT_LT(err.to_string().size(), 300u) << err.to_string().substr(0, 300);
        EXPECT_NE(err.message.find("kkk..."), std::string::npos) << err.message.substr(0, 300);
    }
}

TEST(LogExcerpt, CutsLongValuesAndShowsLineBreaks) {
    using platform::log::excerpt;
    using platform::log::MAX_QUOTED;
    const std::string exact(MAX_QUOTED, 'a');
    // The limit is inclusive: MAX_QUOTED bytes pass unchanged, and one more is replaced by "...",
    // which comes on top of the limit.
    EXPECT_EQ(excerpt(exact), exact);
    EXPECT_EQ(excerpt(exact + "b"), exact + "...");
    // A two-byte letter across the cut is left out whole, not halved.
    const std::string letter = "\xD0\x96";
    // The input is one byte too long, and a plain cut at MAX_QUOTED would keep D0 without its 96,
    // which is invalid UTF-8. The result is therefore one byte shorter than the limit before the
    // dots.
    EXPECT_EQ(excerpt(std::string(MAX_QUOTED - 1, 'a') + letter), std::string(MAX_QUOTED - 1, 'a') + "...");
    // Control bytes become visible escapes, which keeps a quoted value on one log line; the
    // two-byte letter below is left as it is.
    EXPECT_EQ(excerpt("two\nlines\x01"), "two\\nlines\\x01");
    EXPECT_EQ(excerpt(letter), letter);
}
