#pragma once
// The status bar cover's motion, free of GL: how far the strip is drawn (`_expansion`, 0 to 1)
// and its state (`_status`: 0 contracted, 1 expanding, 2 expanded, 3 contracting). A full
// expansion or contraction takes half a second; `expand` and `contract` may be called in any
// state and go on from the expansion reached.
#include <cstdint>

namespace lumora {

class CoverMotion {
public:
    enum Status : uint8_t { Contracted = 0, Expanding = 1, Expanded = 2, Contracting = 3 };

    void update(float dt);
    void expand() { _status = Expanding; }
    void contract() { _status = Contracting; }
    void expandInstantly() {
        _status = Expanded;
        _expansion = 1;
    }
    void contractInstantly() {
        _status = Contracted;
        _expansion = 0;
    }
    bool isExpandingOrContracting() const { return _status == Expanding || _status == Contracting; }

    float expansion() const { return _expansion; }
    uint8_t status() const { return _status; }

private:
    float _expansion = 0;
    uint8_t _status = Contracted;
};

}  // namespace lumora
