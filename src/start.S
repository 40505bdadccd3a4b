/*
 * Process entry for programs built on minnow with an ordinary
 * int main(int argc, char **argv, char **envp).
 *
 * The kernel starts a static program here with the stack pointer at argc,
 * followed by argv[0..argc-1], a null pointer, then envp and its null
 * pointer. The program's constructors (.init_array, e.g. C++ globals with a
 * constructor) run first, in order; then main, whose result becomes the exit
 * status. A main declared with fewer parameters simply ignores the extra
 * registers. When main returns, the destructors that C++ code registered
 * with __cxa_atexit run (minnow_run_exit_handlers, in the C++ runtime); a
 * program that registers none does not link the C++ runtime, and the weak
 * reference below is then 0.
 */
        .text
        .globl  _start
        .type   _start, @function
_start:
        xorl    %ebp, %ebp              /* outermost frame: no caller */
        movq    (%rsp), %r12            /* argc, kept in callee-saved registers */
        leaq    8(%rsp), %r13           /* argv */
        leaq    8(%r13,%r12,8), %r14    /* envp = argv + argc + 1 */
        andq    $-16, %rsp              /* every call below must see rsp % 16 == 0 */

        movl    $__init_array_start, %ebx
1:      cmpq    $__init_array_end, %rbx
        jae     2f
        call    *(%rbx)
        addq    $8, %rbx
        jmp     1b

2:      movl    %r12d, %edi
        movq    %r13, %rsi
        movq    %r14, %rdx
        call    main
        movl    %eax, %r12d             /* main's result, kept across the handlers */

        movl    $minnow_run_exit_handlers, %eax
        testq   %rax, %rax
        jz      3f
        call    *%rax

3:      movl    %r12d, %edi
        call    exit
        hlt                             /* exit does not return */
        .size   _start, . - _start

        .weak   minnow_run_exit_handlers

        .section .note.GNU-stack, "", @progbits
