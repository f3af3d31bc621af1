// A node's solid shape.
attribute vec4 position;
attribute vec3 normal;

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;

varying vec3 vNormal;

void main() {
    vNormal = normalMatrix * normal;
    gl_Position = modelViewProjectionMatrix * position;
}
