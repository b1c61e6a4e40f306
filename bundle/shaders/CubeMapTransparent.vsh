// A unit sphere sampling the cube map along its own position (sky and background spheres).
attribute vec3 Position;

uniform mat4 ModelViewMatrix;
uniform mat4 ProjectionMatrix;

varying mediump vec3 direction;

void main() {
    gl_Position = ProjectionMatrix * ModelViewMatrix * vec4(Position, 1.0);
    direction = Position;
}
