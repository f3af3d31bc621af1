#pragma once
// One item of the ring: a node (a folder, drawn as a 3-D shape), an app icon (a textured
// frame) or a blank filler. An item owns what it draws: a node its shape's GL buffers, an icon
// its picture's texture, both their name label. These are made when the item is first drawn
// or asked for them, not when it is made: a level's items are all made when it opens (a root
// of thousands of nodes, a node of thousands of apps) but the ring shows six or eight, and
// the pictures of the rest would cost a decode, a texture and perhaps a font raster each.
// Class operations hold what all items share (icon meshes, the default picture, program
// records, camera, the node-opening movement and the list of apps being downloaded); they need
// a current GL context where they touch GL.
//
// Items are made, drawn, converted and released on the GL thread.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/Png.h"
#include "layout/RingPlacement.h"
#include "platform/GL.h"
#include "render/MeshTable.h"
#include "text/TextLabel.h"

namespace lumora {

class Host;
class ProgramInfo;
struct IconOrNodeStatics;

class IconOrNode {
    struct Passkey {};

public:
    // The kind of item; a download is an Icon with isDownloadingIcon(). The state dump writes
    // the number. Scoped so that no bare number is taken for a kind, and the kinds are still
    // named IconOrNode::Node and so on.
    enum class Type : uint8_t { Uninitialised = 0, Node = 1, Icon = 2, Blank = 3 };
    using enum Type;

    static constexpr const char* kUnknownAppName = TextLabel::kUnknownName;
    static constexpr const char* kCalendarIdentifier = "com.apple.mobilecal";
    static constexpr int kShapeCount = 202;  // node shapes 0-201 of the main mesh table

    // ---- Making items ----
    static std::shared_ptr<IconOrNode> init();  // type 0: nothing
    static std::shared_ptr<IconOrNode> initNodeWithName(const std::string& name,
                                                        int nodeIdentifier);
    static std::shared_ptr<IconOrNode> initIconWithId(const std::string& bundleIdentifier);
    // An app still being downloaded, named by the download's bundle identifier (an entry of
    // arrayOfSBDownloadingIcons); its progress is read from the host's downloads.
    static std::shared_ptr<IconOrNode> initDownloadingIconWithSBDownloadingIcon(
        const std::string& downloadIdentifier);
    static std::shared_ptr<IconOrNode> initBlank();

    explicit IconOrNode(Passkey) {}
    ~IconOrNode();
    IconOrNode(const IconOrNode&) = delete;
    IconOrNode& operator=(const IconOrNode&) = delete;

    // ---- Properties ----
    Type type() const { return type_; }
    const std::string& name() const { return _name; }
    const std::string& iconIdentifier() const { return iconIdentifier_; }
    bool isDownloadingIcon() const { return isDownloadingIcon_; }
    // The download's bundle identifier; empty unless a downloading icon.
    const std::string& associatedSBDownloadingIcon() const { return associatedSBDownloadingIcon_; }
    // The installed app's icon, not its download.
    bool isInstalledIconOf(const std::string& bundleIdentifier) const {
        return type_ == Icon && !isDownloadingIcon_ && iconIdentifier_ == bundleIdentifier;
    }
    bool isDownloadOf(const std::string& bundleIdentifier) const {
        return type_ == Icon && isDownloadingIcon_ &&
               associatedSBDownloadingIcon_ == bundleIdentifier;
    }
    int nodeIdentifier() const { return nodeIdentifier_; }
    int otherPieceIdentifier() const { return otherPieceIdentifier_; }
    // What the item draws, made on first use (preparePictures).
    GLuint vertexArray() const;
    GLuint otherPieceVertexArray() const;
    GLuint iconTexture() const;
    glm::vec2 textureOffset() const { return textureOffset_; }
    glm::vec2 textureScale() const { return textureScale_; }
    const TextLabel* textLabel() const;
    // Makes the shape buffers, the picture and the name label once; drawing and the accessors
    // above call it. A name picture missing from the cache is drawn and stored here.
    void preparePictures() const;
    bool picturesPrepared() const { return picturesPrepared_; }

    // ---- Instance operations ----
    // Opens the icon's app through the host; nothing for nodes, blanks, downloading icons and
    // apps the host does not know.
    void launch();
    // Turns a downloading icon into the ordinary icon of its (now installed) app.
    void convertToNondownloadingIcon();
    // Rebuilds the picture from the host's current icon image.
    void updateIconImage();
    // Makes iconTexture from the picture; the previous texture is left to the caller.
    void setupIconTextureFromImage(Image image) const;

    // Draws the item and its label at draw.angle with the class's camera and program records.
    void displayWithTextLabelAtAngle(const RingDraw& draw);
    // A node's second piece, with the matrices of the first already worked out.
    void displayOtherPieceWithModelViewProjectionMatrix(const glm::mat4& mvp,
                                                        const glm::mat3& normalMatrix,
                                                        const RingDraw& draw) const;

    // ---- Pure helpers ----
    // The second piece's object in the main table for a node shape, or -1.
    static int otherPieceIdentifierForShape(int shape);
    // The name of a download at a progress fraction: "%d%%" of the fraction times 100,
    // truncated (0.999 shows "99%").
    static std::string progressText(float fraction);
    // The default picture's rule: every pixel that is not fully opaque becomes opaque black.
    static void blackenTranslucentPixels(Image& image);

    // ---- Class operations ----
    // Everything items share (items/IconOrNodeStatics.h).
    static IconOrNodeStatics& classState();
    static void setHost(Host* host);
    static Host* host();
    // Items and labels sit 0.155 lower on a 568-point-tall screen.
    static void setTallScreen(bool tallScreen);
    static std::vector<std::string>& arrayOfSBDownloadingIcons();
    static void initIconVertices();
    static void cleanupIconVertices();
    static std::string defaultIconPath();
    static void initDefaultIconTexture();
    static void cleanupDefaultIconTexture();
    static GLuint defaultIconTexture();
    static void setProjectionMatrix(const glm::mat4& projectionMatrix);
    static void setProgramInfosWithNodeProgramInfo(const ProgramInfo* node, const ProgramInfo* icon,
                                                   const ProgramInfo* textLabel);

    // The node-opening movement (all items share one set of parameters).
    static const NodeOpenParameters& nodeOpenParameters();
    static void setNodeOpenParameters(const NodeOpenParameters& parameters);
    static void setRedForPurple(float red);
    static void set_nodeOpen_bigIconDestRotate(float rotate, bool isOpening);
    // The rest state; the three flags are not used.
    static void initStaticsForOpeningNode(bool isSingleRow, bool atRootNode,
                                          bool isOpeningDoubleRowedNode);
    static void initStaticsForClosingNode(bool isSingleRow, bool atRootNode,
                                          bool isOpeningDoubleRowedNode);
    static void initStaticsForGoingHome(bool isSingleRow);
    static void updateStaticsForOpeningNodeWithDuration(float dt, bool isSingleRow, bool atRootNode,
                                                        bool isOpeningDoubleRowedNode);
    static void updateStaticsForClosingNodeWithDuration(float dt, bool isSingleRow, bool atRootNode,
                                                        bool isOpeningDoubleRowedNode);
    static void updateStaticsForGoingHomeWithDuration(float dt, bool isSingleRow);

private:
    void buildNodeShapes() const;
    void setNameFromHost();
    void setupIconPicture() const;
    void setupNameLabel(int type, const std::string& key) const;
    void setupDownloadingPicture() const;
    void refreshDownloadProgress();
    void releaseIconTexture();
    void drawNode(const glm::mat4& model, const glm::vec4& color) const;
    void drawIcon(const glm::mat4& model, const glm::vec4& color) const;
    void drawLabel(const glm::mat4& model, float alpha) const;

    Type type_ = Uninitialised;
    std::string _name;
    int nodeIdentifier_ = 0;
    int otherPieceIdentifier_ = -1;
    std::string iconIdentifier_;
    glm::vec2 textureOffset_{0, 0};
    glm::vec2 textureScale_{1, 1};
    bool isDownloadingIcon_ = false;
    std::string associatedSBDownloadingIcon_;
    // Made by preparePictures, which the const accessors call: mutable as a cache is.
    mutable bool picturesPrepared_ = false;
    mutable GLMesh shape_;
    mutable GLMesh otherPiece_;
    mutable std::unique_ptr<TextLabel> textLabel_;
    mutable GLuint iconTexture_ = 0;
    mutable std::mutex lock_;  // held while the icon texture is made
};

}  // namespace lumora
