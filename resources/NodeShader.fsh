// A node in "inputColor" (its alpha fades the node), softened a little towards white, with a
// soft diffuse term and a small highlight. "lighten" (0 to 1) brightens a shape's second piece.
precision mediump float;

uniform vec4 inputColor;
uniform float lighten;

varying vec3 vNormal;
varying vec3 vBase;  // inputColor softened towards white

const vec3 lightDirection = vec3(-0.4319, 0.5279, 0.7198);  // towards the upper left, in front
const vec3 halfVector = vec3(-0.2334, 0.2853, 0.9296);        // between the light and the viewer

void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, lightDirection), 0.0);
    // The highlight's power by squaring: the software renderer's pow costs several times more.
    float h = max(dot(n, halfVector), 0.0);
    float h2 = h * h;
    float h4 = h2 * h2;
    float h8 = h4 * h4;
    float h16 = h8 * h8;
    float highlight = h16 * h16;  // h^32
    vec3 color = vBase * (0.55 + 0.5 * diffuse) + 0.22 * highlight;
    color = mix(color, vec3(1.0), 0.4 * lighten);
    gl_FragColor = vec4(min(color, 1.0), inputColor.a);
}
