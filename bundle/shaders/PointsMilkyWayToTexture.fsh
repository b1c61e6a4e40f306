precision mediump float;

varying mediump float extinction;

void main() {
    gl_FragColor = vec4(extinction, extinction, extinction, 1.0);
}
