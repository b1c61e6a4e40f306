// A textured unit square.
attribute vec3 Position;
attribute vec2 TextureCoord;

uniform mat4 modelViewProjectionMatrix;

varying mediump vec2 textureCoordinate;

void main() {
    gl_Position = modelViewProjectionMatrix * vec4(Position, 1.0);
    textureCoordinate = TextureCoord;
}
