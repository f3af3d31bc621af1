// An app icon: the frame (vertex colours) and the picture front (texture coordinates).
attribute vec4 position;
attribute vec3 normal;
attribute vec2 texCoordIn;
attribute vec3 color;

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;

uniform mediump float isFront;

// Two vec3 varyings, as every shader of the home screen passes: the software renderer compiles
// a triangle-setup function for each layout of a fragment shader's inputs. A draw shows the
// picture front or the frame, never both, so one varying carries what that part needs.
varying vec3 vNormal;
varying vec3 vTexCoordOrColor;  // the front's texture coordinates, or the frame's colour

void main() {
    vNormal = normalMatrix * normal;
    vTexCoordOrColor = isFront > 0.5 ? vec3(texCoordIn, 0.0) : color;
    gl_Position = modelViewProjectionMatrix * position;
}
