// The clock's body: the mesh's own vertex colours.
attribute vec4 position;
attribute vec3 normal;
attribute vec3 color;

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;

varying vec3 vNormal;
varying vec3 vColor;

void main() {
    vNormal = normalMatrix * normal;
    vColor = color;
    gl_Position = modelViewProjectionMatrix * position;
}
