// The bar that covers the system status bar: positions only.
attribute vec4 position;

uniform mat4 modelViewProjectionMatrix;

void main() {
    gl_Position = modelViewProjectionMatrix * position;
}
