// The picture patch of the ring: the same surface as the plain ring plus texture coordinates,
// lit per vertex as the plain ring is.
attribute vec4 position;
attribute vec3 normal;
attribute vec2 texCoordIn;

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;

varying float vShade;
varying vec2 vTexCoord;

const vec3 lightDirection = vec3(-0.4319, 0.5279, 0.7198);

void main() {
    float diffuse = max(dot(normalize(normalMatrix * normal), lightDirection), 0.0);
    vShade = 0.84 + 0.18 * diffuse;
    vTexCoord = texCoordIn;
    gl_Position = modelViewProjectionMatrix * position;
}
