// An app icon: the frame (vertex colours) and the picture front (texture coordinates).
attribute vec4 position;
attribute vec3 normal;
attribute vec2 texCoordIn;
attribute vec3 color;

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;

varying vec3 vNormal;
varying vec2 vTexCoord;
varying vec3 vColor;

void main() {
    vNormal = normalMatrix * normal;
    vTexCoord = texCoordIn;
    vColor = color;
    gl_Position = modelViewProjectionMatrix * position;
}
