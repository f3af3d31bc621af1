// Boxes showing part of a picture sheet (the organizer's node and app pictures).
attribute vec4 position;
attribute vec3 normal;
attribute vec2 texCoordIn;

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;

uniform mediump float alpha;

// Two vec3 varyings, as every shader of the home screen passes: the software renderer compiles
// a triangle-setup function for each layout of a fragment shader's inputs.
varying vec3 vNormal;
// "alpha" goes clamped: a varying that only copies a uniform is folded into the fragment stage.
varying vec3 vTexCoordAndAlpha;  // the texture coordinates, then "alpha" (the same everywhere)

void main() {
    vNormal = normalMatrix * normal;
    vTexCoordAndAlpha = vec3(texCoordIn, clamp(alpha, 0.0, 1.0));
    gl_Position = modelViewProjectionMatrix * position;
}
