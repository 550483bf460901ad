/*
 * Keeps a registry in memory as a tree of nodes, each owned by its parent, so that code written
 * for the backend port runs without the system's registry. An operation splits its path at the
 * backslashes and walks down from the root by lower-cased names. Open hands out keys that refer
 * straight into the tree and obeys refusals and links. The helpers that plant links, refusals and
 * values first let Open make the path, then reach the node through Find, which looks at neither.
 */
#include "memory_registry.h"

#include <cctype>
#include <functional>
#include <vector>

#include "platform/utf16.h"

namespace zv::test {
namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char is needed: tolower is undefined for a negative char, which a byte
    // of UTF-8 text can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Keeps empty parts so that ValidPath can refuse them: "A\\" gives "A" and "", and an empty path
// gives one empty part. The result therefore holds at least one part, which DeleteTree relies on
// when it takes the last.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

bool ValidPath(const std::vector<std::string>& parts) {
    for (const auto& part : parts)
        if (part.empty()) return false;
    return true;
}

// Refers to the node without owning it, so a key must not be used once DeleteTree or Erase has
// taken its node or one above it. Refusals are looked at when the key is opened; one planted later
// does not change a key already open.
class MemoryKey : public RegistryKey {
public:
    MemoryKey(MemoryRegistry::Node& node, bool writable) : node_(node), writable_(writable) {}
    ReadStatus Read(const std::string& name, RegistryValue& out) override {
        auto it = node_.values.find(Lower(name));
        if (it == node_.values.end()) return ReadStatus::Absent;
        out = it->second;
        return ReadStatus::Found;
    }
    bool Write(const std::string& name, const RegistryValue& value) override {
        if (!writable_) return false;
        node_.values[Lower(name)] = value;
        return true;
    }
    bool Erase(const std::string& name) override {
        if (!writable_) return false;
        // Erasing a value that is not there still succeeds; false means only that the key was
        // opened for reading.
        node_.values.erase(Lower(name));
        return true;
    }
    std::optional<KeyContent> Content() override {
        return KeyContent{static_cast<std::uint32_t>(node_.children.size()),
                          static_cast<std::uint32_t>(node_.values.size())};
    }

private:
    MemoryRegistry::Node& node_;
    bool writable_;
};

bool Refuses(const MemoryRegistry::Node& node, MemoryRegistry::Refusal refusal) {
    return node.refusals.count(refusal) != 0;
}

bool Opens(const MemoryRegistry::Node& node, KeyAccess access) {
    if (Refuses(node, MemoryRegistry::Refusal::AllAccess)) return false;
    // Reading is stopped by AllAccess alone, full access by either refusal. A Delete refusal plays
    // no part here.
    return access == KeyAccess::Read || !Refuses(node, MemoryRegistry::Refusal::FullAccess);
}

// Looks at the whole subtree before DeleteTree takes anything, so a single refusing key or link
// deep down keeps all of it. A FullAccess refusal does not stop a deletion.
bool SubtreeDeletable(const MemoryRegistry::Node& node) {
    if (node.link) return false;
    if (Refuses(node, MemoryRegistry::Refusal::Delete) || Refuses(node, MemoryRegistry::Refusal::AllAccess))
        return false;
    for (const auto& [_, child] : node.children)
        if (!SubtreeDeletable(*child)) return false;
    return true;
}

}  // namespace

MemoryRegistry::Node* MemoryRegistry::Find(const std::string& path) {
    const auto parts = Split(path);
    if (!ValidPath(parts)) return nullptr;
    Node* node = &root_;
    for (const auto& part : parts) {
        auto it = node->children.find(Lower(part));
        if (it == node->children.end()) return nullptr;
        node = it->second.get();
    }
    return node;
}

std::unique_ptr<RegistryKey> MemoryRegistry::Open(const std::string& path, bool create, KeyAccess access) {
    const auto parts = Split(path);
    if (!ValidPath(parts)) return nullptr;
    Node* node = &root_;
    for (const auto& part : parts) {
        auto it = node->children.find(Lower(part));
        if (it == node->children.end()) {
            // Making a key needs the right to change its parent.
            if (!create || (node != &root_ && !Opens(*node, KeyAccess::Full))) return nullptr;
            // A new node has no refusal and is no link, so once one part is made the rest follow.
            // Open can fail only before it has made anything.
            auto child = std::make_unique<Node>();
            // The node keeps the spelling it was first made with, which AllKeys reports; lookups
            // use the lower-cased map key.
            child->name = part;
            it = node->children.emplace(Lower(part), std::move(child)).first;
        }
        node = it->second.get();
        if (node->link) return nullptr;
    }
    if (!Opens(*node, access)) return nullptr;
    return std::make_unique<MemoryKey>(*node, access == KeyAccess::Full);
}

bool MemoryRegistry::DeleteTree(const std::string& path) {
    const auto parts = Split(path);
    if (!ValidPath(parts)) return false;
    Node* parent = &root_;
    // Stops one part early: for "A\\B\\C" the parent becomes B, and C is looked up in it below.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        auto it = parent->children.find(Lower(parts[i]));
        if (it == parent->children.end() || it->second->link) return false;
        parent = it->second.get();
    }
    auto it = parent->children.find(Lower(parts.back()));
    if (it == parent->children.end() || !SubtreeDeletable(*it->second)) return false;
    parent->children.erase(it);
    return true;
}

bool MemoryRegistry::Exists(const std::string& path) {
    const auto parts = Split(path);
    if (!ValidPath(parts)) return false;
    const Node* node = &root_;
    for (const auto& part : parts) {
        auto it = node->children.find(Lower(part));
        if (it == node->children.end()) return false;
        node = it->second.get();
        // A link answers for the path at once; the parts after it are not looked up.
        if (node->link) return true;
    }
    return true;
}

// Unlike DeleteTree, heeds no refusal and no link. A path without a backslash is taken from the
// root, and a missing parent means there is nothing to do.
void MemoryRegistry::Erase(const std::string& path) {
    const auto cut = path.rfind('\\');
    Node* parent = cut == std::string::npos ? &root_ : Find(path.substr(0, cut));
    if (parent) parent->children.erase(Lower(cut == std::string::npos ? path : path.substr(cut + 1)));
}

void MemoryRegistry::PlantLink(const std::string& path) {
    Open(path, true, KeyAccess::Read);
    // The node must exist by now, so the path has to be there already or be one that Open can
    // make.
    Find(path)->link = true;
}

void MemoryRegistry::Refuse(const std::string& path, Refusal refusal) {
    Open(path, true, KeyAccess::Read);
    // Open may return nothing for a key that already refuses access, but Find still reaches it, so
    // a key can collect several refusals.
    Find(path)->refusals.insert(refusal);
}

void MemoryRegistry::SetValue(const std::string& path, const std::string& name, RegistryValue value) {
    Open(path, true, KeyAccess::Read);
    Find(path)->values[Lower(name)] = std::move(value);
}

void MemoryRegistry::SetString(const std::string& path, const std::string& text, std::uint32_t type) {
    std::u16string wide = Utf8ToUtf16(text);
    // The closing zero is stored with the text: "A" becomes two UTF-16 units, four bytes. Default
    // takes one such zero off again.
    wide.push_back(u'\0');
    SetValue(path, "", RegistryValue{type, BytesFromUtf16(wide)});
}

std::string MemoryRegistry::Default(const std::string& path) {
    Node* node = Find(path);
    if (!node) return "<no key>";
    auto it = node->values.find("");
    if (it == node->values.end()) return "<absent>";
    if (it->second.type != reg_type::String && it->second.type != reg_type::ExpandString)
        return "<type " + std::to_string(it->second.type) + ">";
    std::u16string text = Utf16FromBytes(it->second.bytes);
    if (!text.empty() && text.back() == u'\0') text.pop_back();
    return Utf16ToUtf8(text);
}

std::set<std::string> MemoryRegistry::AllKeys() const {
    std::set<std::string> out;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const Node&, const std::string&)> walk = [&](const Node& node, const std::string& prefix) {
        for (const auto& [_, child] : node.children) {
            const std::string path = prefix.empty() ? child->name : prefix + "\\" + child->name;
            out.insert(path);
            walk(*child, path);
        }
    };
    walk(root_, "");
    return out;
}

}  // namespace zv::test
