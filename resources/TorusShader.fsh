// Pale, softly lit surface: ambient plus a gentle diffuse term from the viewer's upper left,
// lit in the vertex shader.
precision mediump float;

varying vec3 vColor;
varying vec3 vLight;

void main() {
    gl_FragColor = vec4(vColor + vLight, 1.0);
}
