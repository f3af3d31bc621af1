// The tab slabs. The nine pieces of a tab are scaled separately, so the gradient is taken on
// the screen, where they meet seamlessly: the camera's roll makes clip-space x the picture's
// vertical, top (+1) to bottom (-1).
attribute vec4 position;
attribute vec3 normal;

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;

varying vec3 vNormal;
varying float vDepthDown;

void main() {
    vNormal = normalMatrix * normal;
    gl_Position = modelViewProjectionMatrix * position;
    vDepthDown = clamp(0.5 - 0.5 * gl_Position.x / gl_Position.w, 0.0, 1.0);
}
