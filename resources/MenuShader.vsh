// Menu plates, boxes and the menus' small models.
attribute vec4 position;
attribute vec3 normal;
attribute vec2 texCoordIn;
attribute vec4 color;  // menu quads carry RGBA, the menu models RGB (alpha 1)

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;

// Two vec3 varyings, as every shader of the home screen passes: the software renderer compiles
// a triangle-setup function for each layout of a fragment shader's inputs.
varying vec3 vShadedColor;       // the vertex colour in the light's shade
varying vec3 vTexCoordAndAlpha;  // the plate's texture coordinates, then the vertex alpha

const vec3 lightDirection = vec3(-0.4319, 0.5279, 0.7198);  // towards the upper left, in front

void main() {
    // Lit per vertex: the boxes are flat, so this is their per-pixel light exactly, and the
    // software renderer shades the plate's pixels through both branches of the fragment stage.
    float diffuse = max(dot(normalize(normalMatrix * normal), lightDirection), 0.0);
    vShadedColor = color.rgb * (0.8 + 0.28 * diffuse);
    vTexCoordAndAlpha = vec3(texCoordIn, color.a);
    gl_Position = modelViewProjectionMatrix * position;
}
