// An in-memory key tree behind the registry backend port. Key names compare without regard to
// ASCII case, as the registry's do. Chosen keys can refuse full access, all access or deletion.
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
    };

private:
    Node* Find(const std::string& path);
    Node root_;
};

}  // namespace zv::test
