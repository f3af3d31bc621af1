// Text quads: glyphs of the glyph sheet or whole rendered labels.
attribute vec4 position;
attribute vec3 normal;
attribute vec2 texCoordIn;

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;
uniform vec2 texOffset;
uniform vec2 texScale;

varying vec2 vTexCoord;
varying float vFacing;

void main() {
    // Labels turned away from the viewer (the far side of a ring) are drawn softer.
    vFacing = abs(normalize(normalMatrix * normal).z);
    vTexCoord = texCoordIn * texScale + texOffset;
    gl_Position = modelViewProjectionMatrix * position;
}
