// A node's solid shape.
attribute vec4 position;
attribute vec3 normal;

uniform mat4 modelViewProjectionMatrix;
uniform mat3 normalMatrix;

uniform mediump vec4 inputColor;

// Two vec3 varyings, as every shader of the home screen passes: the software renderer compiles
// a triangle-setup function for each layout of a fragment shader's inputs, at every start.
// The base colour is the same at every vertex, so the fragments take it as it is.
varying vec3 vNormal;
varying vec3 vBase;

void main() {
    vNormal = normalMatrix * normal;
    vBase = mix(inputColor.rgb, vec3(1.0), 0.12);
    gl_Position = modelViewProjectionMatrix * position;
}
