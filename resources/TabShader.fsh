// A tab in its blended colour (see the vertex shader), lit softly. The opacity is color1's
// alpha: every color2 carries alpha 0, and blending it in would thin the slab out towards the
// bottom.
precision mediump float;

uniform vec4 color1;

varying vec3 vNormal;
varying vec3 vColor;

const vec3 lightDirection = vec3(-0.4319, 0.5279, 0.7198);  // towards the upper left, in front

void main() {
    float diffuse = max(dot(normalize(vNormal), lightDirection), 0.0);
    gl_FragColor = vec4(min(vColor * (0.78 + 0.3 * diffuse), 1.0), color1.a);
}
