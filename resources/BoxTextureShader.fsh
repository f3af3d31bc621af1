// The bound picture, lightly shaded, times "alpha".
precision mediump float;

uniform sampler2D texture;

varying vec3 vNormal;
varying vec3 vTexCoordAndAlpha;

const vec3 lightDirection = vec3(-0.4319, 0.5279, 0.7198);  // towards the upper left, in front

// Pictures are uploaded premultiplied; recover the straight colour.
vec3 straight(vec4 texel) {
    return texel.a > 0.0 ? min(texel.rgb / texel.a, 1.0) : vec3(0.0);
}

void main() {
    float diffuse = max(dot(normalize(vNormal), lightDirection), 0.0);
    vec4 texel = texture2D(texture, vTexCoordAndAlpha.xy);
    vec3 color = straight(texel) * (0.86 + 0.2 * diffuse);
    gl_FragColor = vec4(min(color, 1.0), texel.a * vTexCoordAndAlpha.z);
}
