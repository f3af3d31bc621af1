// Text quads: glyphs of the glyph sheet or whole rendered labels.
attribute vec4 position;
attribute vec3 normal;
attribute vec2 texCoordIn;

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;
uniform vec2 texOffset;
uniform vec2 texScale;

uniform mediump vec4 textColor;
uniform mediump float fade;

// Two vec3 varyings, as every shader of the home screen passes: the software renderer compiles
// a triangle-setup function for each layout of a fragment shader's inputs, at every start.
varying vec3 vTexCoordAndFacing;  // the texture coordinates, then the facing
varying vec3 vColor;              // the text's colour, the same at every vertex

const vec3 slate = vec3(0.24, 0.27, 0.33);

void main() {
    // Labels turned away from the viewer (the far side of a ring) are drawn softer.
    float facing = abs(normalize(normalMatrix * normal).z);
    vTexCoordAndFacing = vec3(texCoordIn * texScale + texOffset, facing);
    vColor = mix(textColor.rgb, slate, 0.5 * fade);
    gl_Position = modelViewProjectionMatrix * position;
}
