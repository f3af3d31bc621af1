// The picture patch of the ring: the same surface as the plain ring plus texture coordinates.
attribute vec4 position;
attribute vec3 normal;
attribute vec2 texCoordIn;

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;

varying vec3 vNormal;
varying vec2 vTexCoord;

void main() {
    vNormal = normalMatrix * normal;
    vTexCoord = texCoordIn;
    gl_Position = modelViewProjectionMatrix * position;
}
