// The tab slabs. The nine pieces of a tab are scaled separately, so the gradient is taken on
// the screen, where they meet seamlessly: the camera's roll makes the view's x the picture's
// vertical, top (+1) to bottom (-1). "viewXAxis" is that axis in the target's clip space:
// (1, 0) on an upright target, (0, 1) on one the view is turned into.
attribute vec4 position;
attribute vec3 normal;

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;
uniform vec2 viewXAxis;

varying vec3 vNormal;
varying float vDepthDown;

void main() {
    vNormal = normalMatrix * normal;
    gl_Position = modelViewProjectionMatrix * position;
    vDepthDown = clamp(0.5 - 0.5 * dot(gl_Position.xy, viewXAxis) / gl_Position.w, 0.0, 1.0);
}
