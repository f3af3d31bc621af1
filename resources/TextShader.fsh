// "textColor" wherever the texture covers (its alpha; the sheet's glyphs are white on clear),
// scaled by "alpha". "fade" (0 or 1) softens the text as a whole: the colour moves halfway
// towards slate grey and the opacity drops to 80%, which keeps ring labels quiet beside the
// crisp black of tab and menu captions. A faded label seen from behind (on the far side of a
// ring) is not drawn at all, so no mirrored name lies over the names in front.
precision mediump float;

uniform vec4 textColor;
uniform float alpha;
uniform sampler2D texture;
uniform float fade;

varying vec3 vTexCoordAndFacing;
varying vec3 vColor;  // textColor, moved towards slate when faded

void main() {
    float coverage = texture2D(texture, vTexCoordAndFacing.xy).a;
    // The text quad winds clockwise seen from its front: GL names that side the back face.
    float seenFromBehind = gl_FrontFacing ? 1.0 : 0.0;
    float shown = 1.0 - fade * seenFromBehind;
    float facing = vTexCoordAndFacing.z;
    float opacity =
        coverage * textColor.a * alpha * (1.0 - 0.2 * fade) * (0.6 + 0.4 * facing) * shown;
    gl_FragColor = vec4(vColor, opacity);
}
