// One behaviour for every registry backend, checked through the accessor: natively against the
// in-memory tree, under Wine against the real registry beneath each root the program uses. A Harness supplies
//   std::unique_ptr<RegistryBackend> Make();  void Plant(path, name, RegistryValue);  void Clean(path);
//   void PlantLink(path, targetPath);  (a key that redirects to the target, checked to do so)
//   std::unique_ptr<RegistryBackend> MakeBelow(path);  (a backend whose root is that key, made)
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/utf16.h"
#include "shell/registration_store.h"
#include "shell/registry.h"

namespace zv::contract {

// A terminating null is part of the text the caller gives, as in the cases that append u'\0', so
// values with and without one can both be planted.
inline RegistryValue Utf16Value(std::u16string text, std::uint32_t type) {
    return RegistryValue{type, BytesFromUtf16(text)};
}

// Runs each test against a backend from the harness, beneath one scratch key. The key is cleaned
// before the test as well as after it, so leftovers of a run that broke off cannot change the
// result.
template <typename Harness>
class RegistryContract : public ::testing::Test {
protected:
    static constexpr const char* kRoot = "ZelVanorContractScratch";
    void SetUp() override {
        harness.Clean(kRoot);
        backend = harness.Make();
    }
    void TearDown() override { harness.Clean(kRoot); }
    // Path is for the accessor, where a leading backslash means the root; Raw is for the harness,
    // which takes paths without it. For "a", Path gives "\ZelVanorContractScratch\a" and Raw gives
    // "ZelVanorContractScratch\a".
    std::string Path(const std::string& rest) const { return std::string("\\") + kRoot + "\\" + rest; }
    std::string Raw(const std::string& rest) const { return std::string(kRoot) + "\\" + rest; }

    Harness harness;
    std::unique_ptr<RegistryBackend> backend;
};

// The suite is parameterized by harness type, and a test program has to instantiate it with its
// own. Since the base class depends on that type, the tests reach its members through this->.
TYPED_TEST_SUITE_P(RegistryContract);

TYPED_TEST_P(RegistryContract, OpenCreatesTheWholePathOnlyWhenAllowed) {
    Registry registry(*this->backend);
    EXPECT_FALSE(registry.OpenKey(this->Path("a\\b\\c"), false));
    // The refused open must not leave the first part of the path behind.
    EXPECT_FALSE(registry.KeyExists(this->Path("a")));
    EXPECT_TRUE(registry.OpenKey(this->Path("a\\b\\c"), true));
    EXPECT_TRUE(registry.KeyExists(this->Path("a\\b")));
    EXPECT_TRUE(registry.OpenKey(this->Path("A\\B\\C"), false)) << "key names ignore letter case";
}

TYPED_TEST_P(RegistryContract, StringsRoundTripAsPlainStrings) {
    Registry registry(*this->backend);
    ASSERT_TRUE(registry.OpenKey(this->Path("k"), true));
    // Each round overwrites the same default value, so a shorter text must fully replace a longer
    // one; the empty string at the end must replace the one before it.
    for (const std::string text : {"ZelVanor", "C:\\windows\\zelvanor.exe", "réunion ÉÀ ü", "Ελληνικά 日本 😀", ""}) {
        registry.WriteString("", text);
        EXPECT_EQ(registry.ReadString(""), text);
    }
}

// Plain and expandable strings read as text up to the first null, with %SystemRoot% left
// unexpanded: "cut" holds ab, null, cd, null and reads as "ab". A value without data reads as
// empty even when its type is binary, while a number, a binary value with data or a multi-string
// raises an error.
TYPED_TEST_P(RegistryContract, ReadsFollowTheValueType) {
    struct Case {
        const char* key;
        RegistryValue value;
        bool raises;
        std::string text;
    } cases[] = {
        {"plain", contract::Utf16Value(u"1", reg_type::String), false, "1"},
        {"expand", contract::Utf16Value(std::u16string(u"%SystemRoot%\\x") + u'\0', reg_type::ExpandString), false,
         "%SystemRoot%\\x"},
        {"cut", contract::Utf16Value(std::u16string(u"ab") + u'\0' + u"cd" + u'\0', reg_type::String), false, "ab"},
        {"empty", RegistryValue{reg_type::String, std::string()}, false, ""},
        {"emptyBinary", RegistryValue{reg_type::Binary, std::string()}, false, ""},
        {"dword", RegistryValue{reg_type::Dword, std::string("\x01\0\0\0", 4)}, true, ""},
        {"binary", RegistryValue{reg_type::Binary, std::string("1\0", 2)}, true, ""},
        {"multi", contract::Utf16Value(std::u16string(u"1") + u'\0' + u'\0', reg_type::MultiString), true, ""},
    };
    // The harness plants the values directly, because WriteString gives no choice of type or of
    // terminator.
    for (const auto& c : cases) this->harness.Plant(this->Raw(c.key), "", c.value);
    Registry registry(*this->backend, KeyAccess::Read);
    for (const auto& c : cases) {
        ASSERT_TRUE(registry.OpenKey(this->Path(c.key), false)) << c.key;
        if (c.raises) {
            EXPECT_THROW(registry.ReadString(""), RegistryError) << c.key;
        } else {
            EXPECT_EQ(registry.ReadString(""), c.text) << c.key;
        }
    }
}

TYPED_TEST_P(RegistryContract, AbsentValueAndNoCurrentKeyReadEmpty) {
    Registry registry(*this->backend);
    // No key has been opened yet, and reading still gives an empty string, whereas writing in that
    // state raises an error.
    EXPECT_EQ(registry.ReadString(""), "");
    ASSERT_TRUE(registry.OpenKey(this->Path("novalue"), true));
    EXPECT_EQ(registry.ReadString(""), "");
}

TYPED_TEST_P(RegistryContract, WritesNeedAKeyAndNeverLandInAnother) {
    Registry registry(*this->backend);
    EXPECT_THROW(registry.WriteString("", "x"), RegistryError);
    ASSERT_TRUE(registry.OpenKey(this->Path("first"), true));
    registry.WriteString("", "kept");
    // A failed open also drops the current key. If "first" stayed current, the next write would
    // replace "kept" instead of raising an error.
    EXPECT_FALSE(registry.OpenKey(this->Path("missing"), false));
    EXPECT_THROW(registry.WriteString("", "stray"), RegistryError);
    ASSERT_TRUE(registry.OpenKey(this->Path("first"), false));
    EXPECT_EQ(registry.ReadString(""), "kept");
}

TYPED_TEST_P(RegistryContract, LeadingBackslashStartsAtTheRootOtherwiseAtTheCurrentKey) {
    Registry registry(*this->backend);
    ASSERT_TRUE(registry.OpenKey(this->Path("p"), true));
    // Without a leading backslash the path continues from the current key, so this creates
    // p\child.
    ASSERT_TRUE(registry.OpenKey("child", true));
    registry.WriteString("", "relative");
    ASSERT_TRUE(registry.OpenKey(this->Path("p\\child"), false));
    EXPECT_EQ(registry.ReadString(""), "relative");
    // The current key is p\child at this point, and the leading backslash must still lead to the
    // root; the two checks below tell q from p\child\q.
    ASSERT_TRUE(registry.OpenKey(this->Path("q"), true));
    EXPECT_TRUE(registry.KeyExists(this->Path("q")));
    EXPECT_FALSE(registry.KeyExists(this->Path("p\\child\\q")));
}

TYPED_TEST_P(RegistryContract, DeleteKeyTakesTheWholeSubTree) {
    Registry registry(*this->backend);
    ASSERT_TRUE(registry.OpenKey(this->Path("tree\\x\\y"), true));
    registry.WriteString("", "deep");
    ASSERT_TRUE(registry.OpenKey(this->Path("tree\\z"), true));
    ASSERT_TRUE(registry.OpenKey(this->Path("sibling"), true));
    // The key has nested subkeys and a value below it, and one call removes them all. The sibling
    // shows that the deletion stays inside the tree.
    EXPECT_TRUE(registry.DeleteKey(this->Path("tree")));
    EXPECT_FALSE(registry.KeyExists(this->Path("tree")));
    EXPECT_FALSE(registry.KeyExists(this->Path("tree\\x\\y")));
    EXPECT_TRUE(registry.KeyExists(this->Path("sibling")));
    // Deleting a key that is already gone returns false and raises nothing.
    EXPECT_FALSE(registry.DeleteKey(this->Path("tree")));
}

TYPED_TEST_P(RegistryContract, WritingOverAnExistingValueLeavesTheRestAlone) {
    this->harness.Plant(this->Raw("verb"), "", contract::Utf16Value(std::u16string(u"old") + u'\0', reg_type::String));
    this->harness.Plant(this->Raw("verb\\lannee"), "",
                        contract::Utf16Value(std::u16string(u"1") + u'\0', reg_type::String));
    Registry registry(*this->backend);
    // Opening with creation allowed must keep a key that already exists, with its subkeys and
    // their values.
    ASSERT_TRUE(registry.OpenKey(this->Path("verb"), true));
    registry.WriteString("", "new");
    ASSERT_TRUE(registry.OpenKey(this->Path("verb\\lannee"), false));
    EXPECT_EQ(registry.ReadString(""), "1");
    ASSERT_TRUE(registry.OpenKey(this->Path("verb"), false));
    EXPECT_EQ(registry.ReadString(""), "new");
}

// A link planted on one of our paths must not carry a write, a read or a deletion to its target.
TYPED_TEST_P(RegistryContract, LinksAreRefusedAndTheirTargetsLeftAlone) {
    // The target gets a value and a subkey, so that following the link would have something to
    // find: verb\lien\sub would then read as target\sub.
    this->harness.Plant(this->Raw("target"), "",
                        contract::Utf16Value(std::u16string(u"cible") + u'\0', reg_type::String));
    this->harness.Plant(this->Raw("target\\sub"), "",
                        contract::Utf16Value(std::u16string(u"1") + u'\0', reg_type::String));
    this->harness.PlantLink(this->Raw("verb\\lien"), this->Raw("target"));
    Registry registry(*this->backend);
    Registry reader(*this->backend, KeyAccess::Read);
    // The three paths are the link itself, an existing key behind it, and a new key behind it with
    // the link's name in other letter case. Each is refused, even when creation is allowed.
    for (const char* path : {"verb\\lien", "verb\\lien\\sub", "verb\\LIEN\\nouveau"}) {
        EXPECT_FALSE(reader.OpenKey(this->Path(path), false)) << path;
        EXPECT_FALSE(registry.OpenKey(this->Path(path), false)) << path;
        EXPECT_FALSE(registry.OpenKey(this->Path(path), true)) << path;
        // The refused open left no current key, so the write raises an error instead of landing in
        // the target.
        EXPECT_THROW(registry.WriteString("", "détourné"), RegistryError) << path;
        EXPECT_FALSE(registry.DeleteKey(this->Path(path))) << path;
    }
    EXPECT_FALSE(registry.DeleteKey(this->Path("verb"))) << "a tree that holds a link is not deleted";
    // KeyExists still reports the link that OpenKey refuses, which shows here that the failed
    // deletion left it in place.
    EXPECT_TRUE(registry.KeyExists(this->Path("verb\\lien")));
    ASSERT_TRUE(reader.OpenKey(this->Path("target"), false));
    EXPECT_EQ(reader.ReadString(""), "cible");
    ASSERT_TRUE(reader.OpenKey(this->Path("target\\sub"), false));
    EXPECT_EQ(reader.ReadString(""), "1");
    // The open of verb\LIEN\nouveau with creation allowed would have made this key if the link had
    // been followed.
    EXPECT_FALSE(registry.KeyExists(this->Path("target\\nouveau")));
}

// Within one operation a key already looked at is not looked at again: a link that appears below
// it meanwhile is refused all the same, and its other keys still read.
TYPED_TEST_P(RegistryContract, ALinkPlantedDuringAReadingIsRefusedToo) {
    this->harness.Plant(this->Raw("verb\\a"), "", contract::Utf16Value(std::u16string(u"a") + u'\0', reg_type::String));
    this->harness.Plant(this->Raw("target\\sub"), "",
                        contract::Utf16Value(std::u16string(u"1") + u'\0', reg_type::String));
    Registry reader(*this->backend, KeyAccess::Read);
    // This first open takes the reader through verb before the link exists, so what it learnt
    // there is out of date once the link is planted.
    ASSERT_TRUE(reader.OpenKey(this->Path("verb\\a"), false));
    EXPECT_EQ(reader.ReadString(""), "a");
    this->harness.PlantLink(this->Raw("verb\\lien"), this->Raw("target"));
    EXPECT_FALSE(reader.OpenKey(this->Path("verb\\lien"), false));
    // Other letter case in the parent's name must not get past the refusal, nor must a key that
    // really exists behind the link.
    EXPECT_FALSE(reader.OpenKey(this->Path("VERB\\lien\\sub"), false));
    ASSERT_TRUE(reader.OpenKey(this->Path("Verb\\A"), false));
    EXPECT_EQ(reader.ReadString(""), "a");
}

TYPED_TEST_P(RegistryContract, NumbersAndNamedValuesRoundTrip) {
    Registry registry(*this->backend);
    // With no current key, writing a number raises an error, while reading one gives nullopt.
    EXPECT_THROW(registry.WriteNumber("n", 1), RegistryError);
    EXPECT_EQ(registry.ReadNumber("n"), std::nullopt);
    ASSERT_TRUE(registry.OpenKey(this->Path("entry"), true));
    // Zero must come back as a number and not as an absent value, and 0x80000001 has its top bit
    // set, so it must survive without being taken for a negative number.
    for (std::uint32_t number : {0u, 1u, 297u, 0x80000001u}) {
        registry.WriteNumber("EstimatedSize", number);
        EXPECT_EQ(registry.ReadNumber("EstimatedSize"), number);
    }
    registry.WriteString("DisplayName", "ZelVanor");
    registry.WriteString("", "défaut");
    EXPECT_EQ(registry.ReadString("DisplayName"), "ZelVanor");
    EXPECT_EQ(registry.ReadString(""), "défaut") << "a named value is not the default one";
    EXPECT_EQ(registry.ReadNumber("DisplayName"), std::nullopt) << "a string is no number";
    EXPECT_EQ(registry.ReadNumber("absent"), std::nullopt);
    EXPECT_THROW(registry.ReadString("EstimatedSize"), RegistryError) << "a number is no string";
}

// The store's two roots, each a scratch key here: the machine's installation, and the user's with
// the user's year.
TYPED_TEST_P(RegistryContract, TheStoreWritesVerifiesAndRemovesTheRegistration) {
    auto user = this->harness.MakeBelow(this->Raw("user"));
    auto machine = this->harness.MakeBelow(this->Raw("machine"));
    // The order counts: the user's root comes first, the machine's second.
    RegistrationStore store({*user, *machine});
    const Installation installation{InstallScope::Machine, "C:\\windows", "C:\\windows\\zelvanor.exe", 240};
    EXPECT_FALSE(store.VerifyVerbs(installation));
    // Looking for leftovers needs the scope alone; the folder and program paths stay empty.
    EXPECT_FALSE(store.AnyKeyOf({InstallScope::Machine, {}, {}}));
    store.WriteVerbs(installation);
    EXPECT_TRUE(store.VerifyVerbs(installation));
    EXPECT_TRUE(store.AnyKeyOf({InstallScope::Machine, {}, {}}));
    EXPECT_FALSE(store.AnyKeyOf({InstallScope::User, {}, {}})) << "nothing of the user's";
    // Key names ignore letter case, but the registered path is compared exactly: C:\Windows does
    // not match C:\windows.
    EXPECT_FALSE(store.VerifyVerbs({InstallScope::Machine, "C:\\Windows", "C:\\Windows\\zelvanor.exe", 240}))
        << "exactly that path";
    EXPECT_FALSE(store.VerifyVerbs({InstallScope::User, "C:\\windows", "C:\\windows\\zelvanor.exe", 240}))
        << "the machine's keys are no user's installation";
    {
        Registry registry(*machine);
        ASSERT_TRUE(registry.OpenKey(std::string(keys::AppsEntry), false));
        // The program's path is quoted, with the -u switch outside the quotes. The installation's
        // 240 comes back below as EstimatedSize.
        EXPECT_EQ(registry.ReadString("UninstallString"), "\"C:\\windows\\zelvanor.exe\" -u");
        EXPECT_EQ(registry.ReadNumber("EstimatedSize"), 240u);
        // Changing this one number in the Apps entry, with the verbs untouched, is enough to make
        // the next verification fail.
        registry.WriteNumber("NoRepair", 0);
    }
    EXPECT_FALSE(store.VerifyVerbs(installation)) << "the Apps entry is part of the registration";
    store.SaveYearPreference();
    EXPECT_TRUE(store.ReadYearPreference());
    // Removal also works from the scope alone, and here it runs on a registration that no longer
    // verifies.
    store.RemoveVerbs({InstallScope::Machine, {}, {}});
    Registry registry(*machine);
    for (const keys::Verb& verb : keys::Verbs) EXPECT_FALSE(registry.KeyExists(verb.key)) << verb.key;
    EXPECT_FALSE(Registry(*machine).KeyExists(keys::AppsEntry));
    // The parent key of the Apps entry is shared with other programs, so removal must stop below
    // it.
    EXPECT_TRUE(Registry(*machine).KeyExists("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"));
    EXPECT_TRUE(store.ReadYearPreference()) << "the user's key is forgotten by itself";
    // The year preference lives beneath the user's root, so removing the machine's registration
    // left it alone and it takes this separate call. The Software key above it stays.
    store.ForgetUser();
    EXPECT_FALSE(Registry(*user).KeyExists(keys::UserKey));
    EXPECT_TRUE(Registry(*user).KeyExists("\\Software"));
}

// A new test must be listed here too: GoogleTest stops the program when a test defined in the
// suite is missing from this list.
REGISTER_TYPED_TEST_SUITE_P(RegistryContract, OpenCreatesTheWholePathOnlyWhenAllowed, StringsRoundTripAsPlainStrings,
                            ReadsFollowTheValueType, AbsentValueAndNoCurrentKeyReadEmpty,
                            WritesNeedAKeyAndNeverLandInAnother,
                            LeadingBackslashStartsAtTheRootOtherwiseAtTheCurrentKey, DeleteKeyTakesTheWholeSubTree,
                            WritingOverAnExistingValueLeavesTheRestAlone, LinksAreRefusedAndTheirTargetsLeftAlone,
                            ALinkPlantedDuringAReadingIsRefusedToo, NumbersAndNamedValuesRoundTrip,
                            TheStoreWritesVerifiesAndRemovesTheRegistration);

}  // namespace zv::contract
