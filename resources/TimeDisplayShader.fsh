// The clock's body in its vertex colours, lit softly.
precision mediump float;

varying vec3 vNormal;
varying vec3 vColor;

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
    float highlight = h16 * h8 * h4;  // h^28
    gl_FragColor = vec4(min(vColor * (0.62 + 0.45 * diffuse) + 0.14 * highlight, 1.0), 1.0);
}
