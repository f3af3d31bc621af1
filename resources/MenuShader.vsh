// Menu plates, boxes and the menus' small models.
attribute vec4 position;
attribute vec3 normal;
attribute vec2 texCoordIn;
attribute vec4 color;  // menu quads carry RGBA, the menu models RGB (alpha 1)

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;

varying vec3 vNormal;
varying vec2 vTexCoord;
varying vec4 vColor;

void main() {
    vNormal = normalMatrix * normal;
    vTexCoord = texCoordIn;
    vColor = color;
    gl_Position = modelViewProjectionMatrix * position;
}
