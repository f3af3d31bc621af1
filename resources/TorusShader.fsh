// Pale, softly lit surface: ambient plus a gentle diffuse term from the viewer's upper left.
precision mediump float;

varying vec3 vNormal;

const vec3 lightDirection = vec3(-0.4319, 0.5279, 0.7198);
const vec3 torusColor = vec3(0.95, 0.955, 0.97);

void main() {
    float diffuse = max(dot(normalize(vNormal), lightDirection), 0.0);
    gl_FragColor = vec4(torusColor * (0.84 + 0.18 * diffuse), 1.0);
}
