// IconOrNode instances: making the three kinds of item, launching, converting a download and
// releasing what an item owns.
#include "items/IconOrNode.h"

#include <array>
#include <cstdio>
#include <utility>

#include "base/Log.h"
#include "fonts/TextImageCache.h"
#include "host/Host.h"
#include "items/IconOrNodeStatics.h"
#include "render/ProgramInfo.h"
#include "text/TextLabel.h"

namespace lumora {
namespace {

// Node shapes drawn with a second object of the main table, and that object.
constexpr std::array<std::pair<int, int>, 24> kOtherPieces{{
    {43, 202},  {49, 203},  {61, 204},  {72, 205},  {89, 206},  {93, 207},  {97, 208},  {99, 209},
    {102, 210}, {105, 211}, {109, 212}, {126, 213}, {132, 214}, {133, 215}, {141, 216}, {142, 217},
    {143, 218}, {145, 219}, {160, 220}, {165, 221}, {169, 222}, {170, 223}, {181, 224}, {186, 225},
}};

// Vertices start with a position of three floats, followed by the normal at byte 12. Needs a
// current GL context.
GLMesh uploadNodeObject(int object) {
    return MeshTable::uploadObject(meshes::mainMeshTable, object,
                                   {{attributeLocation(AttributeSlot::NodePosition), 3, 0},
                                    {attributeLocation(AttributeSlot::NodeNormal), 3, 12}});
}

}  // namespace

// The key is the node's name for nodes and the bundle identifier for apps.
void IconOrNode::setupNameLabel(int type, const std::string& key) const {
    textLabel_ = TextLabel::initWithCachedName(_name, type, key);
}

// make_shared can call only a public constructor, so the private Passkey type is what marks
// construction as the class's own business.
std::shared_ptr<IconOrNode> IconOrNode::init() {
    return std::make_shared<IconOrNode>(Passkey{});
}

// Only records numbers and makes no GL objects. Shape 43 gets second piece 202; a shape without an
// entry in kOtherPieces keeps -1.
std::shared_ptr<IconOrNode> IconOrNode::initNodeWithName(const std::string& name,
                                                         int nodeIdentifier) {
    auto item = init();
    item->type_ = Node;
    item->_name = name;
    item->nodeIdentifier_ = nodeIdentifier;
    if (nodeIdentifier >= 0 && nodeIdentifier < kShapeCount) {
        item->otherPieceIdentifier_ = otherPieceIdentifierForShape(nodeIdentifier);
    }
    return item;
}

std::shared_ptr<IconOrNode> IconOrNode::initIconWithId(const std::string& bundleIdentifier) {
    auto item = init();
    item->type_ = Icon;
    item->iconIdentifier_ = bundleIdentifier;
    item->setNameFromHost();
    return item;
}

// iconIdentifier_ stays empty until the conversion, so until then the bundle identifier is found
// only in associatedSBDownloadingIcon_.
std::shared_ptr<IconOrNode> IconOrNode::initDownloadingIconWithSBDownloadingIcon(
    const std::string& downloadIdentifier) {
    auto item = init();
    item->type_ = Icon;
    item->isDownloadingIcon_ = true;
    item->associatedSBDownloadingIcon_ = downloadIdentifier;
    item->_name = "0%";
    return item;
}

std::shared_ptr<IconOrNode> IconOrNode::initBlank() {
    auto item = init();
    item->type_ = Blank;
    return item;
}

// An item that was never drawn arrives here with empty meshes and texture 0, so the release calls
// have to cope with both.
IconOrNode::~IconOrNode() {
    releaseIconTexture();
    MeshTable::deleteMesh(shape_);
    MeshTable::deleteMesh(otherPiece_);
}

void IconOrNode::preparePictures() const {
    if (picturesPrepared_) return;
    // Set before the work starts, so an accessor called during preparation returns at once instead
    // of recursing. It also means that a picture that could not be made is not tried again on the
    // next draw. Blank and uninitialised items only get the flag.
    picturesPrepared_ = true;
    if (type_ == Node) {
        buildNodeShapes();
        setupNameLabel(TextImageCache::Nodes, _name);
    } else if (type_ == Icon && isDownloadingIcon_) {
        textLabel_ = TextLabel::initWithText(_name);
        setupDownloadingPicture();
    } else if (type_ == Icon) {
        setupIconPicture();
        setupNameLabel(TextImageCache::Apps, iconIdentifier_);
    }
}

GLuint IconOrNode::vertexArray() const {
    preparePictures();
    return shape_.vertexArray.get();
}

GLuint IconOrNode::otherPieceVertexArray() const {
    preparePictures();
    return otherPiece_.vertexArray.get();
}

GLuint IconOrNode::iconTexture() const {
    preparePictures();
    return iconTexture_;
}

// The item keeps ownership. The pointer goes stale when convertToNondownloadingIcon resets the
// label, and it is null for blanks.
const TextLabel* IconOrNode::textLabel() const {
    preparePictures();
    return textLabel_.get();
}

// A shape number outside the table (a hand-edited catalogue) gets no geometry rather than
// reading past the table; the node still shows its name.
void IconOrNode::buildNodeShapes() const {
    if (nodeIdentifier_ < 0 || nodeIdentifier_ >= kShapeCount) {
        log("Node shape %d out of range", nodeIdentifier_);
        return;
    }
    shape_ = uploadNodeObject(nodeIdentifier_);
    // Without a second piece, marked by -1, otherPiece_ stays an empty mesh.
    if (otherPieceIdentifier_ >= 0) otherPiece_ = uploadNodeObject(otherPieceIdentifier_);
}

int IconOrNode::otherPieceIdentifierForShape(int shape) {
    for (const auto& [node, piece] : kOtherPieces) {
        if (node == shape) return piece;
    }
    return -1;
}

std::string IconOrNode::progressText(float fraction) {
    // Large enough for any int: at most 11 characters, the percent sign and the terminator make
    // 13.
    char text[16];
    // In single precision, so that 0.42 shows 42% and not 41%.
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(fraction * 100.0f));
    return text;
}

// Nodes and blanks drop out through their empty identifier. The host is asked on each launch, so
// an app removed since the icon was made is ignored.
void IconOrNode::launch() {
    Host* host = IconOrNode::classState().host;
    if (iconIdentifier_.empty() || isDownloadingIcon_ || !host) return;
    if (!host->applicationWithDisplayIdentifier(iconIdentifier_)) return;
    host->launchApplication(iconIdentifier_);
}

// Works in place, so holders of the shared pointer keep the same item. Anything but a downloading
// icon is logged and left unchanged, which covers a second call on the same item.
void IconOrNode::convertToNondownloadingIcon() {
    if (type_ != Icon || !isDownloadingIcon_) {
        log("Error: Attempting to convert non-icon to nondownloading icon");
        return;
    }
    isDownloadingIcon_ = false;
    // Must come before setNameFromHost, as in initIconWithId, and before the download's identifier
    // is cleared below.
    iconIdentifier_ = associatedSBDownloadingIcon_;
    // Released before the prepared flag is cleared: the next preparation stores a new handle in
    // iconTexture_ and does not free the old one.
    releaseIconTexture();
    textLabel_.reset();
    picturesPrepared_ = false;  // the app's own picture and name label, when next drawn
    setNameFromHost();
    associatedSBDownloadingIcon_.clear();
}

}  // namespace lumora
