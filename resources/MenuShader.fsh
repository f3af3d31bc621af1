// "isTextured" > 0.5: the bound picture (the plate) times "alpha"; otherwise the vertex colour
// with its own alpha, lightly shaded so that models read as solids while flat boxes facing the
// viewer keep their colour exactly, times "alpha".
precision mediump float;

uniform float alpha;
uniform sampler2D texture;
uniform float isTextured;

varying float vShade;
varying vec2 vTexCoord;
varying vec4 vColor;

void main() {
    if (isTextured > 0.5) {
        // The plate goes up with straight colours.
        vec4 texel = texture2D(texture, vTexCoord);
        gl_FragColor = vec4(texel.rgb, texel.a * alpha);
    } else {
        gl_FragColor = vec4(min(vColor.rgb * vShade, 1.0), vColor.a * alpha);
    }
}
