// An info bar piece in its vertex colours, or in "batteryColor" when "isBattery" > 0.5 (the
// battery fill), lit softly and scaled by "alpha". "directLight" (0 to 1) lights the piece as
// if from the front at full strength (the charging bolt); "isPressed" > 0.5 darkens it and
// tints it blue.
precision mediump float;

uniform float alpha;
uniform float isBattery;
uniform vec3 batteryColor;
uniform float directLight;
uniform float isPressed;

varying vec3 vNormal;
varying vec3 vColor;

const vec3 lightDirection = vec3(-0.4319, 0.5279, 0.7198);  // towards the upper left, in front
const vec3 halfVector = vec3(-0.2334, 0.2853, 0.9296);        // between the light and the viewer
const vec3 pressTint = vec3(0.2, 0.45, 0.95);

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
    vec3 base = mix(vColor, batteryColor, step(0.5, isBattery));
    float shade = mix(0.62 + 0.45 * diffuse, 1.25, clamp(directLight, 0.0, 1.0));
    vec3 color = base * shade + 0.16 * highlight;
    color = mix(color, mix(color * 0.7, pressTint, 0.3), step(0.5, isPressed));
    gl_FragColor = vec4(min(color, 1.0), alpha);
}
