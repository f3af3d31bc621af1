// The picture patch of the ring: the same surface as the plain ring plus texture coordinates,
// lit per vertex as the plain ring is.
attribute vec4 position;
attribute vec3 normal;
attribute vec2 texCoordIn;

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;

// Two vec3 varyings, as every shader of the home screen passes: the software renderer compiles
// a triangle-setup function for each layout of a fragment shader's inputs, at every start.
varying vec3 vTexCoordAndShade;  // the texture coordinates, then the light's shade
varying vec3 vShadedTorus;       // the ring's colour in that shade

const vec3 lightDirection = vec3(-0.4319, 0.5279, 0.7198);
const vec3 torusColor = vec3(0.95, 0.955, 0.97);

void main() {
    float diffuse = max(dot(normalize(normalMatrix * normal), lightDirection), 0.0);
    float shade = 0.84 + 0.18 * diffuse;
    vTexCoordAndShade = vec3(texCoordIn, shade);
    vShadedTorus = torusColor * shade;
    gl_Position = modelViewProjectionMatrix * position;
}
