// "isTextured" > 0.5: the bound picture (the plate) times "alpha"; otherwise the vertex colour
// with its own alpha, lightly shaded so that models read as solids while flat boxes facing the
// viewer keep their colour exactly, times "alpha".
precision mediump float;

uniform float alpha;
uniform sampler2D texture;
uniform float isTextured;

varying vec3 vShadedColor;
varying vec3 vTexCoordAndAlpha;

void main() {
    if (isTextured > 0.5) {
        // The plate goes up with straight colours.
        vec4 texel = texture2D(texture, vTexCoordAndAlpha.xy);
        gl_FragColor = vec4(texel.rgb, texel.a * alpha);
    } else {
        gl_FragColor = vec4(min(vShadedColor, 1.0), vTexCoordAndAlpha.z * alpha);
    }
}
