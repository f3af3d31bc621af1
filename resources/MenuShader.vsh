// Menu plates, boxes and the menus' small models.
attribute vec4 position;
attribute vec3 normal;
attribute vec2 texCoordIn;
attribute vec4 color;  // menu quads carry RGBA, the menu models RGB (alpha 1)

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;

varying float vShade;
varying vec2 vTexCoord;
varying vec4 vColor;

const vec3 lightDirection = vec3(-0.4319, 0.5279, 0.7198);  // towards the upper left, in front

void main() {
    // Lit per vertex: the boxes are flat, so this is their per-pixel light exactly, and the
    // software renderer shades the plate's pixels through both branches of the fragment stage.
    float diffuse = max(dot(normalize(normalMatrix * normal), lightDirection), 0.0);
    vShade = 0.8 + 0.28 * diffuse;
    vTexCoord = texCoordIn;
    vColor = color;
    gl_Position = modelViewProjectionMatrix * position;
}
