#pragma once
// What the first indexing reports while it runs (the indexing menu implements it).
#include <string>

namespace lumora {

class IndexingObserver {
public:
    virtual ~IndexingObserver() = default;
    // Both are called on the indexer's thread, usually not the main thread: implementations
    // must guard whatever they share with their drawing.
    virtual void indexApp(const std::string& bundleIdentifier) = 0;
    virtual void finishedIndexing() = 0;
    // Just before finishedIndexing when the catalogue could not be written; reason is the
    // system's words for the failure ("No space left on device").
    virtual void indexNotSaved(const std::string& reason) { (void)reason; }
};

}  // namespace lumora
