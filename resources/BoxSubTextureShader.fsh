// The sub-rectangle texOffset + texScale of the bound picture, lightly shaded, times "alpha";
// "isPressed" > 0.5 darkens it and tints it blue.
precision mediump float;

uniform sampler2D texture;
uniform vec2 texOffset;
uniform vec2 texScale;
uniform float isPressed;

varying vec3 vNormal;
varying vec3 vTexCoordAndAlpha;

const vec3 lightDirection = vec3(-0.4319, 0.5279, 0.7198);  // towards the upper left, in front
const vec3 pressTint = vec3(0.2, 0.45, 0.95);

// Pictures are uploaded premultiplied; recover the straight colour.
vec3 straight(vec4 texel) {
    return texel.a > 0.0 ? min(texel.rgb / texel.a, 1.0) : vec3(0.0);
}

void main() {
    float diffuse = max(dot(normalize(vNormal), lightDirection), 0.0);
    vec4 texel = texture2D(texture, vTexCoordAndAlpha.xy * texScale + texOffset);
    vec3 color = straight(texel) * (0.86 + 0.2 * diffuse);
    color = mix(color, mix(color * 0.65, pressTint, 0.3), step(0.5, isPressed));
    gl_FragColor = vec4(min(color, 1.0), texel.a * vTexCoordAndAlpha.z);
}
