// The plain ring is not drawn under the patch, so the patch paints the ring's own lit colour
// and lays the picture over it. The picture shows at 60% and "extraAlpha" (0 to 0.4, while a
// node is open) strengthens it to full.
precision mediump float;

uniform sampler2D texture;
uniform float extraAlpha;

varying vec3 vTexCoordAndShade;
varying vec3 vShadedTorus;

void main() {
    vec4 texel = texture2D(texture, vTexCoordAndShade.xy);
    // Pictures are uploaded premultiplied; recover the straight colour before shading it.
    vec3 picture = texel.a > 0.0 ? min(texel.rgb / texel.a, 1.0) : vec3(0.0);
    float coverage = texel.a * clamp(0.6 + extraAlpha, 0.0, 1.0);
    gl_FragColor = vec4(mix(vShadedTorus, picture * vTexCoordAndShade.z, coverage), 1.0);
}
