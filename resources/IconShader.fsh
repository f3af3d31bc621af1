// With "isFront" > 0.5 the app's picture, taken from the sub-rectangle texOffset + texScale of
// the bound texture; otherwise the frame, coloured by "inputColor" and shaded by the vertex
// colours. Both fade with the alpha of "inputColor".
precision mediump float;

uniform vec4 inputColor;
uniform float isFront;
uniform vec2 texOffset;
uniform vec2 texScale;
uniform sampler2D texture;

varying vec3 vNormal;
varying vec3 vTexCoordOrColor;

const vec3 lightDirection = vec3(-0.4319, 0.5279, 0.7198);  // towards the upper left, in front
const vec3 halfVector = vec3(-0.2334, 0.2853, 0.9296);        // between the light and the viewer

// Pictures are uploaded premultiplied; recover the straight colour.
vec3 straight(vec4 texel) {
    return texel.a > 0.0 ? min(texel.rgb / texel.a, 1.0) : vec3(0.0);
}

void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, lightDirection), 0.0);
    if (isFront > 0.5) {
        vec4 texel = texture2D(texture, vTexCoordOrColor.xy * texScale + texOffset);
        vec3 picture = straight(texel) * (0.9 + 0.12 * diffuse);
        gl_FragColor = vec4(min(picture, 1.0), texel.a * inputColor.a);
    } else {
        // The highlight's power by squaring: the software renderer's pow costs several times more.
        float h = max(dot(n, halfVector), 0.0);
        float h2 = h * h;
        float h4 = h2 * h2;
        float h8 = h4 * h4;
        float h16 = h8 * h8;
        float highlight = h16 * h8;  // h^24
        vec3 frame = mix(inputColor.rgb, inputColor.rgb * vTexCoordOrColor, 0.6);
        frame = frame * (0.6 + 0.48 * diffuse) + 0.18 * highlight;
        gl_FragColor = vec4(min(frame, 1.0), inputColor.a);
    }
}
