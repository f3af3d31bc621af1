// One flat, translucent dark slate colour.
precision mediump float;

void main() {
    gl_FragColor = vec4(0.13, 0.15, 0.19, 0.86);
}
