;;; kavlist_emacs.el --- Emacs as the client of kavlist -a and -l  -*- lexical-binding: t -*-

;; Run by kavlist_emacs.sh in batch mode, one test at a time:
;;   KAVLIST=... emacs -Q --batch -l kavlist_emacs.el --eval '(ert-run-tests-batch-and-exit "NAME")'

(require 'ert)
(require 'cl-lib)
(require 'ispell)
(require 'flyspell)

;; The set-up the README shows.
(setq ispell-program-name (getenv "KAVLIST"))
(setq ispell-local-dictionary-alist
      '(("english" "[[:alpha:]]" "[^[:alpha:]]" "['’]" t ("-d" "english" "--encoding=utf-8") nil utf-8))
      ispell-dictionary "english")
(setq ispell-personal-dictionary (expand-file-name "user.dic" (getenv "KAVLIN_DIR")))

(defconst kavlist-test-text
  "The quick brown fox jumpd over the lazzy dog.\nA café in Zürich, Teh end — and the wrld.\n"
  "Four unknown words; accented letters and a dash before some of them.")

(defun kavlist-test-marked ()
  "The words flyspell marked, in buffer order."
  (let (words)
    (dolist (o (overlays-in (point-min) (point-max)))
      (when (overlay-get o 'flyspell-overlay)
        (push (cons (overlay-start o) (buffer-substring-no-properties (overlay-start o) (overlay-end o))) words)))
    (mapcar #'cdr (sort words (lambda (a b) (< (car a) (car b)))))))

(defun kavlist-test-flyspell (large)
  "flyspell-buffer on the fixture, through -l when LARGE, else word by word through -a."
  (with-temp-buffer
    (insert kavlist-test-text)
    (text-mode)
    (let* ((flyspell-large-region (if large 1 1000000))
           (flyspell-issue-message-flag nil)
           (path (if large 'flyspell-large-region 'flyspell-small-region))
           (taken nil)
           (note (lambda (&rest _) (setq taken t))))
      (flyspell-mode 1)
      (advice-add path :before note)
      (unwind-protect (flyspell-buffer)
        (advice-remove path note))
      (should taken)
      (should (equal (kavlist-test-marked) '("jumpd" "lazzy" "Teh" "wrld"))))))

(ert-deftest kavlist-flyspell-small-region ()
  (kavlist-test-flyspell nil))

(ert-deftest kavlist-flyspell-large-region ()
  (kavlist-test-flyspell t))

(defun kavlist-test-ispell-buffer (mode text)
  "ispell-buffer on TEXT in MODE, taking the first candidate of every word offered.
Returns the words offered as (WORD TEXT-AT-ITS-PLACE FIRST-CANDIDATE), and the text after."
  (with-temp-buffer
    (insert text)
    (funcall mode)
    (let (offered)
      (cl-letf (((symbol-function 'ispell-command-loop)
                 (lambda (miss _guess word start end)
                   (push (list word (buffer-substring-no-properties start end) (car miss)) offered)
                   (car miss))))
        (ispell-buffer))
      (list (reverse offered) (buffer-string)))))

(ert-deftest kavlist-ispell-buffer-utf8 ()
  "ispell-buffer finds the word after accented letters, an emoji and a dash where it is, and
replaces it with its first candidate."
  (pcase-let ((`(,offered ,after) (kavlist-test-ispell-buffer #'text-mode "The café of Schrödinger 🙂 — a wrld apart.\n")))
    (should (equal (length offered) 1))
    (pcase-let ((`(,word ,at ,first) (car offered)))
      (should (equal word "wrld"))
      (should (equal at "wrld"))
      (should (stringp first))
      (should (equal after (format "The café of Schrödinger 🙂 — a %s apart.\n" first))))))

(ert-deftest kavlist-ispell-buffer-latex ()
  "In latex-mode the LaTeX rules skip arguments and math, and a word with an accent
command is offered as written and replaced in the same notation."
  (pcase-let ((`(,offered ,after)
               (kavlist-test-ispell-buffer
                #'latex-mode "Some \\emph{wrld} \\cite{qzxkey} and $x + qzmath$ by Schr\\\"odingr.\n")))
    (should (equal (mapcar #'car offered) '("wrld" "Schr\\\"odingr")))
    (should (equal (mapcar #'cadr offered) (mapcar #'car offered)))
    (should (equal (nth 2 (cadr offered)) "Schr\\\"odinger"))
    (should (equal after (format "Some \\emph{%s} \\cite{qzxkey} and $x + qzmath$ by Schr\\\"odinger.\n"
                                 (nth 2 (car offered)))))))

;;; kavlist_emacs.el ends here
