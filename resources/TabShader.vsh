// The tab slabs, in "color1" (RGBA) at the top of the picture, blending down towards "color2"
// (at most 60% of the way at the bottom edge). The nine pieces of a tab are scaled separately,
// so the gradient is taken on the screen, where they meet seamlessly: the camera's roll makes
// the view's x the picture's vertical, top (+1) to bottom (-1). "viewXAxis" is that axis in the
// target's clip space: (1, 0) on an upright target, (0, 1) on one the view is turned into.
// The blend is linear in the depth down, so it is taken per vertex and interpolated; the
// varyings are laid out as the dock's, whose triangle setup the software renderer then shares.
attribute vec4 position;
attribute vec3 normal;

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;
uniform vec2 viewXAxis;
uniform mediump vec4 color1;
uniform mediump vec4 color2;

varying vec3 vNormal;
varying vec3 vColor;

void main() {
    vNormal = normalMatrix * normal;
    gl_Position = modelViewProjectionMatrix * position;
    float depthDown = clamp(0.5 - 0.5 * dot(gl_Position.xy, viewXAxis) / gl_Position.w, 0.0, 1.0);
    vColor = mix(color1.rgb, color2.rgb, 0.6 * depthDown);
}
