// The face-on picture of the galaxy under the stars.
attribute vec3 Position;
attribute vec2 TextureCoord;

uniform mat4 projectionMatrix;
uniform mat4 modelViewMatrix;

varying mediump vec2 textureCoordinate;

void main() {
    gl_Position = projectionMatrix * modelViewMatrix * vec4(Position, 1.0);
    textureCoordinate = TextureCoord;
}
