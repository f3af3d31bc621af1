// Drawing one ring item: its node shape or icon, then its name label, placed by RingPlacement.
#include <glm/gtc/type_ptr.hpp>

#include "base/Log.h"
#include "host/Host.h"
#include "items/IconOrNode.h"
#include "items/IconOrNodeStatics.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"
#include "text/TextLabel.h"

namespace lumora {
namespace {

void useProgram(const ProgramInfo* program) {
    if (program) glUseProgram(program->program());
}

void setColor(GLint location, const glm::vec4& color) {
    glUniform4fv(location, 1, glm::value_ptr(color));
}

// A download the host no longer lists has finished.
float downloadProgress(const std::string& identifier) {
    Host* host = IconOrNode::classState().host;
    // No host counts as no progress (0), while a host that lists no matching download counts as
    // done (1). The first entry with the identifier decides.
    if (!host) return 0;
    for (const HostDownload& download : host->downloads()) {
        if (download.bundleIdentifier == identifier) return download.progress;
    }
    return 1;
}

}  // namespace

// The pictures and the progress label are brought up to date before any drawing, since drawIcon()
// and drawLabel() read the texture and label these steps may replace. Body and label then start
// from the same model matrix, and the label takes only the colour's alpha, so the two move and
// fade together. The GL context must be current.
void IconOrNode::displayWithTextLabelAtAngle(const RingDraw& draw) {
    if (type_ == Blank) return;
    preparePictures();
    if (isDownloadingIcon_) refreshDownloadProgress();
    // Another type draws neither body nor label; it has to be stopped here because the else below
    // would draw it as an icon.
    if (type_ != Node && type_ != Icon) {
        log("Error -- Type not icon or node");
        return;
    }
    const IconOrNodeStatics& s = IconOrNode::classState();
    const glm::mat4 model = RingPlacement::modelMatrix(draw, s.nodeOpen, s.tallScreen);
    const glm::vec4 color = RingPlacement::color(draw, s.nodeOpen);
    if (type_ == Node) {
        drawNode(model, color);
    } else {
        drawIcon(model, color);
    }
    drawLabel(model, color.a);
    // With no vertex array bound, later attribute or element buffer calls cannot alter the state
    // recorded in the last one drawn.
    glBindVertexArrayOES(0);
}

void IconOrNode::drawNode(const glm::mat4& model, const glm::vec4& color) const {
    const IconOrNodeStatics& s = IconOrNode::classState();
    // Only the shape gets this extra transform; drawLabel() starts again from the plain model
    // matrix. The normal matrix comes from the shape's matrix so that it matches the geometry
    // drawn.
    const glm::mat4 shapeModel = RingPlacement::nodeShapeMatrix(model);
    const glm::mat4 mvp = s.projectionMatrix * shapeModel;
    const glm::mat3 normal = normalMatrixFor(shapeModel);
    useProgram(s.nodeProgram);
    setModelViewProjection(uniformLocation(UniformSlot::NodeModelViewProjectionMatrix), mvp);
    setUniformMatrix3(uniformLocation(UniformSlot::NodeNormalMatrix), normal);
    setColor(uniformLocation(UniformSlot::NodeInputColor), color);
    // A uniform keeps its value in the program between draws, and the second piece of an earlier
    // node leaves this one at 1, so the first piece must set it back to 0.
    glUniform1f(uniformLocation(UniformSlot::NodeLighten), 0);
    if (shape_.uploaded()) {
        MeshTable::drawObject(meshes::mainMeshTable, shape_, nodeIdentifier_);
    }
    if (otherPiece_.uploaded()) {
        displayOtherPieceWithModelViewProjectionMatrix(mvp, normal, RingDraw{});
    }
}

// The matrices and colour are those of the first piece, already set; the second piece is
// drawn lightened.
void IconOrNode::displayOtherPieceWithModelViewProjectionMatrix(const glm::mat4& mvp,
                                                                const glm::mat3& normalMatrix,
                                                                const RingDraw&) const {
    if (!otherPiece_.uploaded()) return;
    setModelViewProjection(uniformLocation(UniformSlot::NodeModelViewProjectionMatrix), mvp);
    setUniformMatrix3(uniformLocation(UniformSlot::NodeNormalMatrix), normalMatrix);
    glUniform1f(uniformLocation(UniformSlot::NodeLighten), 1);
    MeshTable::drawObject(meshes::mainMeshTable, otherPiece_, otherPieceIdentifier_);
}

// Draws twice with one program: the frame as object 0 with IconIsFront at 0, then the textured
// face as object 1 with it at 1. Both draws set the flag, as the face of the previous icon left it
// at 1.
void IconOrNode::drawIcon(const glm::mat4& model, const glm::vec4& color) const {
    const IconOrNodeStatics& s = IconOrNode::classState();
    const glm::mat4 mvp = s.projectionMatrix * model;
    const glm::mat3 normal = normalMatrixFor(model);
    useProgram(s.iconProgram);
    setModelViewProjection(uniformLocation(UniformSlot::IconModelViewProjectionMatrix), mvp);
    setUniformMatrix3(uniformLocation(UniformSlot::IconNormalMatrix), normal);
    setColor(uniformLocation(UniformSlot::IconInputColor), color);
    glUniform1f(uniformLocation(UniformSlot::IconIsFront), 0);
    MeshTable::drawObject(meshes::iconMeshTable, s.iconFrame, 0);

    glUniform1f(uniformLocation(UniformSlot::IconIsFront), 1);
    glUniform2fv(uniformLocation(UniformSlot::IconTexOffset), 1, glm::value_ptr(textureOffset_));
    glUniform2fv(uniformLocation(UniformSlot::IconTexScale), 1, glm::value_ptr(textureScale_));
    setModelViewProjection(uniformLocation(UniformSlot::IconModelViewProjectionMatrix), mvp);
    setUniformMatrix3(uniformLocation(UniformSlot::IconNormalMatrix), normal);
    // The bind acts on the active unit, so the unit is chosen first and the sampler is given the
    // same number, 0. The texture may be the default picture that other items share.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, iconTexture_);
    glUniform1i(uniformLocation(UniformSlot::IconTexture), 0);
    MeshTable::drawObject(meshes::iconMeshTable, s.iconFace, 1);
}

void IconOrNode::drawLabel(const glm::mat4& model, float alpha) const {
    if (!textLabel_) return;
    const IconOrNodeStatics& s = IconOrNode::classState();
    const glm::mat4 mvp =
        s.projectionMatrix * RingPlacement::labelModelMatrix(model, type_ == Node);
    const glm::vec4 black(0, 0, 0, 1);
    useProgram(s.textLabelProgram);
    glBindVertexArrayOES(TextLabel::vertexArray());
    glUniform1f(uniformLocation(UniformSlot::TextAlpha), alpha);
    setColor(uniformLocation(UniformSlot::TextColor), black);
    glUniform1f(uniformLocation(UniformSlot::TextFade), 1);
    setUniformMatrix3(uniformLocation(UniformSlot::TextNormalMatrix), normalMatrixFor(model));
    if (isDownloadingIcon_) {
        textLabel_->displayWithMVPMatrix(mvp);
    } else {
        textLabel_->displayPNGTextWithMVPMatrix(mvp, black, 1, 1);
    }
}

// The name follows the download's progress; the label is remade when the text changes.
void IconOrNode::refreshDownloadProgress() {
    const std::string text = progressText(downloadProgress(associatedSBDownloadingIcon_));
    // This runs at each draw of a downloading item, so unchanged text must not build a new label
    // every frame. A matching name without a label still gets one.
    if (text == _name && textLabel_) return;
    _name = text;
    textLabel_ = TextLabel::initWithText(_name);
}

}  // namespace lumora
