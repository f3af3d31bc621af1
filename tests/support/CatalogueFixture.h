#pragma once
// A fresh data directory with the font (text images are stored as apps come and go), a fake
// host, and short ways to write and inspect catalogues.
#include <string>
#include <vector>

#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueLayout.h"
#include "support/FakeHost.h"
#include "support/TextFixture.h"

namespace lumora::testing {

class CatalogueFixture : public TextFixture {
protected:
    // "App" entries name apps, "Node:" entries name nodes: {"Node:Games", "com.example.chess"}.
    static PlistValue node(int identifier, const std::vector<std::string>& entries) {
        PlistArray array;
        for (const std::string& entry : entries) {
            const bool isNode = entry.starts_with("Node:");
            array.push_back(catalogue::entryDictionary(isNode ? entry.substr(5) : entry, isNode));
        }
        return catalogue::nodeDictionary(identifier, std::move(array));
    }

    // The entries of a node in the same notation; empty when the node is missing.
    static std::vector<std::string> entries(const PlistDict& catalogue, const std::string& name) {
        std::vector<std::string> names;
        auto found = catalogue.find(name);
        if (found == catalogue.end()) return names;
        for (const PlistValue& entry : found->second.find(catalogue::kSubNodesKey)->array()) {
            const bool isNode = entry.find(catalogue::kIsNodeKey)->asBool();
            names.push_back((isNode ? "Node:" : "") + entry.find(catalogue::kNameKey)->asString());
        }
        return names;
    }

    static int64_t identifier(const PlistDict& catalogue, const std::string& name) {
        return catalogue.at(name).find(catalogue::kNodeIdentifierKey)->asInteger();
    }

    static PlistDict storedCatalogue() {
        std::optional<PlistDict> stored = CatalogueFile::read();
        return stored ? *stored : PlistDict{};
    }

    // Keys of a type in the text image index ("Apps", "Nodes").
    std::vector<std::string> textKeys(const std::string& type) const {
        std::vector<std::string> keys;
        std::optional<PlistValue> index = readPlistFile(dataDirectory_ + "/Texts/texts.plist");
        if (!index || !index->find(type)) return keys;
        for (const auto& [key, file] : index->find(type)->dict()) keys.push_back(key);
        return keys;
    }

    FakeHost host_;
};

}  // namespace lumora::testing
