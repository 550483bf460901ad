// An in-memory key tree behind the registry backend port. Key names compare without regard to
// ASCII case, as the registry's do. Chosen keys can refuse full access, all access or deletion,
// and a key can be a link, which, like the real backend, the tree never follows.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/registry_backend.h"

namespace zv::test {

class MemoryRegistry : public RegistryBackend {
public:
    enum class Refusal { FullAccess, AllAccess, Delete };

    std::unique_ptr<RegistryKey> Open(const std::string& path, bool create, KeyAccess access) override;
    bool DeleteTree(const std::string& path) override;
    bool Exists(const std::string& path) override;

    void Refuse(const std::string& path, Refusal refusal);
    void PlantLink(const std::string& path);
    // Takes the key away whatever it holds: the tests' own clean-up, not a backend operation.
    void Erase(const std::string& path);
    void SetValue(const std::string& path, const std::string& name, RegistryValue value);
    void SetString(const std::string& path, const std::string& text, std::uint32_t type = reg_type::String);
    // The default value as text when it is a string; "<absent>", "<no key>" or "<type N>" otherwise.
    std::string Default(const std::string& path);
    std::set<std::string> AllKeys() const;

    struct Node {
        std::string name;
        std::map<std::string, RegistryValue> values;
        std::map<std::string, std::unique_ptr<Node>> children;  // by lower-case name
        std::set<Refusal> refusals;
        bool link = false;
    };

private:
    Node* Find(const std::string& path);
    Node root_;
};

}  // namespace zv::test
