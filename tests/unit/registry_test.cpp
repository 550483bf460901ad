// The accessor against the in-memory tree: the shared contract, and refused access, which only the
// in-memory tree can show.
#include "contract/registry_contract.h"
#include "memory_registry.h"

namespace zv {
namespace {

// The harness keeps one tree for the whole test, so planted values are seen by the backend.
struct MemoryHarness {
    std::shared_ptr<test::MemoryRegistry> tree = std::make_shared<test::MemoryRegistry>();
    std::unique_ptr<RegistryBackend> Make() { return On(tree); }
    // Another root: a tree of its own.
    std::unique_ptr<RegistryBackend> MakeBelow(const std::string&) {
        return On(std::make_shared<test::MemoryRegistry>());
    }
    static std::unique_ptr<RegistryBackend> On(std::shared_ptr<test::MemoryRegistry> tree) {
        struct Shared : RegistryBackend {
            std::shared_ptr<test::MemoryRegistry> tree;
            std::unique_ptr<RegistryKey> Open(const std::string& p, bool c, KeyAccess a) override {
                return tree->Open(p, c, a);
            }
            bool DeleteTree(const std::string& p) override { return tree->DeleteTree(p); }
            bool Exists(const std::string& p) override { return tree->Exists(p); }
        };
        auto shared = std::make_unique<Shared>();
        shared->tree = tree;
        return shared;
    }
    void Plant(const std::string& path, const std::string& name, RegistryValue value) {
        tree->SetValue(path, name, std::move(value));
    }
    // The tree never follows a link, so where it points does not matter here.
    void PlantLink(const std::string& path, const std::string&) { tree->PlantLink(path); }
    void Clean(const std::string& path) { tree->Erase(path); }
};

}  // namespace
}  // namespace zv

namespace zv::contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Memory, RegistryContract, MemoryHarness);
}  // namespace zv::contract

namespace zv {
namespace {

TEST(RegistryRefusals, AKeyRefusingFullAccessOpensForReadingOnly) {
    test::MemoryRegistry tree;
    tree.SetString("k", "value");
    tree.Refuse("k", test::MemoryRegistry::Refusal::FullAccess);
    Registry full(tree);
    EXPECT_FALSE(full.OpenKey("\\k", false));
    EXPECT_FALSE(full.OpenKey("\\k\\child", true)) << "no child may be made under it";
    Registry read(tree, KeyAccess::Read);
    ASSERT_TRUE(read.OpenKey("\\k", false));
    EXPECT_EQ(read.ReadString(""), "value");
}

TEST(RegistryRefusals, DeleteReportsFalseAndKeepsAnUndeletableTree) {
    test::MemoryRegistry tree;
    tree.SetString("a\\b", "inner");
    tree.Refuse("a\\b", test::MemoryRegistry::Refusal::Delete);
    Registry registry(tree);
    EXPECT_FALSE(registry.DeleteKey("\\a"));
    EXPECT_TRUE(registry.KeyExists("\\a\\b"));
    EXPECT_EQ(tree.Default("a\\b"), "inner");
}

}  // namespace
}  // namespace zv
