// The large ring. Its normals point into the tube, and the camera stands inside the tube, so
// they already face the viewer and are used unchanged.
attribute vec4 position;
attribute vec3 normal;

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;

varying vec3 vNormal;

void main() {
    vNormal = normalMatrix * normal;
    gl_Position = modelViewProjectionMatrix * position;
}
