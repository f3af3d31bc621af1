// The large ring. Its normals point into the tube, and the camera stands inside the tube, so
// they already face the viewer and are used unchanged. The surface is lit per vertex: its
// light changes slowly across the fine mesh, and the fragments then only take the colour.
attribute vec4 position;
attribute vec3 normal;

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;

// Two vec3 varyings, as every shader of the home screen passes: the software renderer compiles
// a triangle-setup function for each layout of a fragment shader's inputs, at every start.
// The colour goes in two halves whose sum the fragments take. Both vary across the surface: a
// constant half would be folded into the fragment shader by the linker, leaving one input.
varying vec3 vColor;
varying vec3 vLight;

const vec3 lightDirection = vec3(-0.4319, 0.5279, 0.7198);
const vec3 torusColor = vec3(0.95, 0.955, 0.97);

void main() {
    float diffuse = max(dot(normalize(normalMatrix * normal), lightDirection), 0.0);
    vColor = torusColor * (0.84 + 0.09 * diffuse);
    vLight = torusColor * (0.09 * diffuse);
    gl_Position = modelViewProjectionMatrix * position;
}
