precision mediump float;

uniform lowp vec4 Color;

varying lowp float fade;

void main() {
    gl_FragColor = vec4(Color.rgb, Color.a * fade);
}
