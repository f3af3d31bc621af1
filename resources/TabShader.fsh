// A tab in "color1" (RGBA) at the top of the picture, blending down towards "color2" (RGBA;
// at most 60% of the way at the bottom edge). The opacity is color1's alpha: every color2
// carries alpha 0, and blending it in would thin the slab out towards the bottom.
precision mediump float;

uniform vec4 color1;
uniform vec4 color2;

varying vec3 vNormal;
varying float vDepthDown;

const vec3 lightDirection = vec3(-0.4319, 0.5279, 0.7198);  // towards the upper left, in front

void main() {
    float diffuse = max(dot(normalize(vNormal), lightDirection), 0.0);
    vec3 color = mix(color1.rgb, color2.rgb, 0.6 * vDepthDown);
    gl_FragColor = vec4(min(color * (0.78 + 0.3 * diffuse), 1.0), color1.a);
}
